// Sanitizer options built into every test executable. The leak check at exit does not follow the dynamic
// thread-local blocks of libraries loaded at run time (the GL driver behind the offscreen windows): it
// guesses such a block's bounds from the bytes in front of it, and where the guess goes wrong the check
// itself crashes at exit. Not following them can only make it report more, never hide a leak.

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif
