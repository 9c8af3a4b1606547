// Programs that link this keep every shared library that they open loaded until they exit: the
// tests and the driver, which run under the leak checker. GL and sound drivers unload themselves
// when their last user goes, and the leak checker would then report what they still held as lost
// in an unknown module; loaded, it is reachable through them.

extern "C" int dlclose(void* /*handle*/)
{
    return 0;
}
