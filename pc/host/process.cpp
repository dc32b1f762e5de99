#include "pc/host/process.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <sstream>

#include "pc/hardware/machine.h"
#include "pc/services/dos.h"

namespace pc {
namespace {

// While a child runs, its parent's window is looked at this often (in milliseconds), so that a
// display that went away ends the session within a moment.
constexpr int kChildWatchMs = 200;

// "name value" lines; a name may come more than once (token).
template <typename F>
void ForEachLine(const std::string& text, F f) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        f(line.substr(0, space), line.substr(space + 1));
    }
}

// Host names may hold any byte but NUL and '/': the ones that would end a line or a field, and
// the escape itself, go as %XX.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '%' || c == '\t' || c == '\n') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "DIR<tab>HOST<tab>DOS", each field escaped.
std::string GivenNameLine(const dos::GivenName& n) {
    return Escape(n.dir) + '\t' + Escape(n.host) + '\t' + Escape(n.dos);
}

std::optional<dos::GivenName> ParseGivenName(const std::string& line) {
    const size_t first = line.find('\t'), second = line.find('\t', first + 1);
    if (first == std::string::npos || second == std::string::npos) return std::nullopt;
    return dos::GivenName{Unescape(line.substr(0, first)), Unescape(line.substr(first + 1, second - first - 1)),
                          Unescape(line.substr(second + 1))};
}

int64_t Number(const std::string& text) {
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

std::string SaveState(const Machine& m) {
    std::ostringstream out;
    out << "clock " << m.NowUs() << '\n'
        << "resume " << m.script.resumeUs << '\n'
        << "position " << m.script.position << '\n'
        << "dir " << m.handover.baseDir << '\n'
        << "wav " << std::max(m.handover.wavSamples, m.wav.Samples()) << '\n'
        << "display "
        << (m.handover.displayLost   ? "lost"
            : m.handover.displayUsed ? "used"
                                     : "unused")
        << '\n';
    out << "keys";
    for (const BufferedKey& k : m.keyboard.Contents()) out << ' ' << (k.enhancedOnly ? "E" : "") << k.word;
    out << '\n';
    for (const std::string& t : m.script.tokens) out << "token " << t << '\n';
    for (const dos::GivenName& n : dos::GivenNamesSoFar()) out << "name " << GivenNameLine(n) << '\n';
    return out.str();
}

void LoadState(const std::string& text, Machine* m) {
    std::vector<dos::GivenName> given;
    ForEachLine(text, [m, &given](const std::string& name, const std::string& value) {
        if (name == "clock") {
            m->SetNowUs(std::max(m->NowUs(), Number(value)));
        } else if (name == "resume") {
            m->script.resumeUs = Number(value);
        } else if (name == "position") {
            const size_t position = static_cast<size_t>(std::max<int64_t>(0, Number(value)));
            m->script.position = std::min(position, m->script.steps.size());
        } else if (name == "dir") {
            m->handover.baseDir = value;
        } else if (name == "wav") {
            m->handover.wavSamples = Number(value);
        } else if (name == "display") {
            m->handover.displayLost = value == "lost";
            m->handover.displayUsed = m->handover.displayUsed || value != "unused";
        } else if (name == "keys") {
            m->keyboard.Flush();
            std::istringstream words(value);
            for (std::string w; words >> w;) {
                const bool enhancedOnly = w[0] == 'E';
                m->keyboard.Push({static_cast<uint16_t>(Number(w.substr(enhancedOnly ? 1 : 0))), enhancedOnly});
            }
        } else if (name == "name") {
            if (auto n = ParseGivenName(value)) given.push_back(std::move(*n));
        }
    });
    dos::AdoptGivenNames(given);
}

std::vector<std::string> StateTokens(const std::string& text) {
    std::vector<std::string> tokens;
    ForEachLine(text, [&tokens](const std::string& name, const std::string& value) {
        if (name == "token") tokens.push_back(value);
    });
    return tokens;
}

std::vector<std::string> Machine::ChildEnvironment() {
    if (!handover.stateFile.Valid()) handover.stateFile = MemFile::Create();
    std::vector<std::string> env{std::string(kBlocksVariable) + "=" + memory.SharedBlocks()};
    if (handover.stateFile.Valid()) env.push_back(std::string(kStateVariable) + "=" + handover.stateFile.Name());
    return env;
}

void Machine::SuspendForChild() {
    CheckSignals();
    // The child has the keyboard now: this program never hears of the releases.
    ReleaseHeld();
    wav.Render(NowUs(), hz_);
    wavSuspended_ = wav.IsOpen();
    handover.wavSamples = std::max(handover.wavSamples, wav.Samples());
    wav.Close();
    if (!handover.stateFile.Valid()) handover.stateFile = MemFile::Create();
    if (handover.stateFile.Valid()) handover.stateFile.Write(SaveState(*this));
}

int Machine::WhileChildRuns() {
    CheckSignals();
    if (!config.window) return -1;
    // The window's events are read only to hear of a display that went away: the child has the
    // keyboard, and what reached this window meanwhile is let go when the child ends. A program
    // that shows no window watches the display an earlier child's window was on.
    if (handover.displayUsed) backend->WatchDisplay();
    backend->Wait(0);
    return kChildWatchMs;
}

void Machine::ResumeAfterChild() {
    ReleaseHeld();
    if (handover.stateFile.Valid()) LoadState(handover.stateFile.Read(), this);
    if (wavSuspended_) wav.Open(Resolve(config.audioWav), handover.wavSamples);
    wavSuspended_ = false;
    lastKeyboardCallUs_ = NowUs();
    mouse.polled = false;
    // A session that ended while the child ran (a signal, the display gone) ends this program
    // too, before it goes on as if nothing had happened (a loader starting its kernel again).
    if (handover.displayLost) SessionLost(0);
    backend->Wait(0);
    CheckSignals();
}

namespace process {
std::vector<std::string> ChildEnvironment() { return TheMachine().ChildEnvironment(); }
void BeforeChild() { TheMachine().SuspendForChild(); }
void AfterChild() { TheMachine().ResumeAfterChild(); }
int WhileChildRuns() { return TheMachine().WhileChildRuns(); }
}  // namespace process

}  // namespace pc
