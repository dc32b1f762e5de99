// The special-functions menu and what it reaches: help, status view, DOS shell, quit,
// resize-and-save, the animation preview and the palettes.
#pragma once

namespace zq2 {

void SpecialFunc();
// Help page 0..4, always called between PushWinState and PopWinState.
void HelpMesg(int page);
// 0 the Turbo-C colour arrangement, 1 the MS-Windows arrangement.
void ChangePalette(int mode);

}  // namespace zq2
