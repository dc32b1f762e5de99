// The kernel's dialogs: each saves the screen, draws over it and restores it when it closes.
#pragma once

void StartupBox();
void HelpScreen();
void EditEntryDialog();
void ChangeIconMenu();
void IconChooser();
void RetitleDialog();
// A short message with the refusal sound, until a key or a click.
void MessageBox(const char* text);
