# Every harness: its name (fuzz/NAME.cpp, with its seeds in fuzz/corpus/NAME and the inputs it
# once failed on in fuzz/findings/NAME), the libraries whose parsers it feeds, and after SEEDS the
# files of the build's dist/ that seed it too: the fonts, which the build makes and are never
# committed.
zq_fuzz_harness(editor_picture zq2_core)
zq_fuzz_harness(editor_selector zq2_core)
zq_fuzz_harness(editor_zqt zq2_core)
zq_fuzz_harness(editor_palette zq2_core)
zq_fuzz_harness(demo_dft mell_han SEEDS MELL_HAN.DFT MELL_ENG.DFT MELL_ETC.DFT)
zq_fuzz_harness(demo_picture zq2demo_core)
zq_fuzz_harness(launcher_fnt tlv_han SEEDS hangul.fnt english.fnt special.fnt)
zq_fuzz_harness(launcher_tlvdat tlv_kernel)
zq_fuzz_harness(launcher_icon tlv_kernel)
zq_fuzz_harness(pc_keyscript pc)
zq_fuzz_harness(tool_picture zq2tool_lib)
zq_fuzz_harness(tool_png zq2tool_lib)
zq_fuzz_harness(tool_gif zq2tool_lib)
zq_fuzz_harness(tool_palette zq2tool_lib)
