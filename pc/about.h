// The two options every program of the suite answers before anything else starts.
#pragma once

namespace pc {

// When the command line holds --help or --version, prints `usage` or the program's name and the
// suite's version on standard output and ends the process with status 0 (1 when standard output
// cannot take it), before any window or setting is looked at. Otherwise returns.
void AnswerHelpOrVersion(int argc, char** argv, const char* name, const char* usage);

}  // namespace pc
