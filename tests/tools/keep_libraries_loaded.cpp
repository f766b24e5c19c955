// Preloaded into the sanitized game by the end-to-end tests: libraries stay mapped
// until the process ends. The GL driver is unloaded when GLUT closes the display,
// before the leak check runs at exit; without this its allocations would show as
// "<unknown module>" and could not be told from ours or suppressed by name.
extern "C" int dlclose(void*) { return 0; }
