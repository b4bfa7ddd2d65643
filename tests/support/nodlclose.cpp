// Preloaded into sanitizer test runs: keeps shared libraries loaded at exit so the leak
// checker can still name the code of the OpenGL driver, which unloads itself otherwise.
extern "C" int dlclose(void*) { return 0; }
