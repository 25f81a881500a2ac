// What the thread sanitizer is not to report in the audio tests. FluidSynth
// loads SoundFonts with OpenMP, whose runtime synchronises its worker threads in
// code the sanitizer does not see (it is not instrumented), so their hand-overs
// look like races. The hook is read by the sanitizer's runtime only; other builds
// never call it.

extern "C" const char* __tsan_default_suppressions();

extern "C" const char* __tsan_default_suppressions() { return "called_from_lib:libgomp.so.1\n"; }
