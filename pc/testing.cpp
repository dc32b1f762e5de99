/*
 * Builds the headless machine that a unit test runs on: Reset replaces the process's one VGA and
 * installs a new machine, and Tones and StepsLeft read that machine, so they tell nothing of an
 * earlier Reset.
 */
#include "pc/testing.h"

#include <stdexcept>

#include "pc/backends/headless/headless.h"
#include "pc/hardware/machine.h"
#include "pc/hardware/vga.h"

namespace pc::testing {

void Reset(const char* script, const Options& options) {
    Config config;
    config.hasScript = true;
    config.adapter = options.adapter;
    config.mouse = options.mouse;
    config.videoMode = options.videoMode;
    std::vector<ScriptStep> steps;
    const std::vector<ScriptToken> tokens = Tokenize(script, false);
    // Parsing comes before the VGA and the machine are replaced, so a bad script throws and leaves
    // the former ones in place.
    if (auto error = ParseScript(tokens, false, &steps)) throw std::invalid_argument(*error);

    TheVga() = Vga();
    if (options.videoMode == 0x12) TheVga().SetMode(0x12);
    Machine& m = InstallMachine(config, MakeHeadlessBackend(false));
    m.testing = true;
    m.program.quitKey = options.quitKey;
    m.script.steps = std::move(steps);
    for (const ScriptToken& t : tokens) m.script.tokens.push_back(t.text);
}

std::vector<Tone> Tones() {
    std::vector<Tone> tones;
    for (const ToneChange& t : TheMachine().tones) tones.push_back({static_cast<uint64_t>(t.us / 1000), t.hz});
    return tones;
}

size_t StepsLeft() {
    const Machine& m = TheMachine();
    return m.script.steps.size() - m.script.position;
}

}  // namespace pc::testing
