// A small library for CLoadLib to load: one exported function.
extern "C" __attribute__((visibility("default"))) int vexaext_test_answer() {
    return 42;
}
