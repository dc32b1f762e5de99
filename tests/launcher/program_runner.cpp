/*
 * Lays out the launcher's folder on a temporary drive and turns a program name, key script and
 * environment into a run description. Run carries that description out to its end, while Start
 * hands it to a background process; both build it through Program, so they share the drive mapping
 * and the start folder.
 */
#include "tests/launcher/program_runner.h"

namespace launcher_test {

// home_ is computed from Root(), so root_ has to stay declared before it in the class.
Drive::Drive(bool deep) : home_(deep ? zqtest::DeepFolder(Root()) : Root()) {
    root_.CopyIn(TLV_PROGRAM, fs::relative(LauncherDir() / "tlv", Root()));
    root_.CopyIn(KERNEL_PROGRAM, fs::relative(LauncherDir() / "TLVKRNL.OVR", Root()));
    WriteTestFonts(LauncherDir());
    fs::create_directory(RuntimeDir());
    fs::permissions(RuntimeDir(), fs::perms::owner_all);
}

zqtest::Program Drive::Program(const std::string& program, const std::string& script,
                               const std::map<std::string, std::string>& env) const {
    std::map<std::string, std::string> all = env;
    // emplace leaves a key that is already there alone, so a caller's own XDG_RUNTIME_DIR wins.
    all.emplace("XDG_RUNTIME_DIR", RuntimeDir().string());
    return {.path = LauncherDir() / program,
            .keys = script,
            .env = all,
            .cwd = home_,
            .drives = {{'C', Root()}},
            .shot = false,
            .mergeOutput = true};
}

Ran Drive::Run(const std::string& program, const std::string& script,
               const std::map<std::string, std::string>& env) const {
    return zqtest::RunProgram(Program(program, script, env));
}

std::unique_ptr<zqtest::Running> Drive::Start(const std::string& program, const std::string& script,
                                              const std::map<std::string, std::string>& env) const {
    zqtest::Program run = Program(program, script, env);
    run.ownSession = true;
    return std::make_unique<zqtest::Running>(run);
}

std::vector<uint8_t> Drive::Read(const fs::path& path) const { return zqtest::ReadBytes(path); }

void Drive::Write(const fs::path& path, const std::vector<uint8_t>& bytes) const {
    zqtest::WriteFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace launcher_test
