/* A SANE backend "hung" whose one scanner never answers its opening: sane_open writes the process id of
 * its caller into the file that VC_HUNG_BACKEND_MARK names and then waits for ever, as a driver stuck in a
 * device's lock does. SANE's dll backend loads it as libsane-hung.so.1 from LD_LIBRARY_PATH. */
#include <sane/sane.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static const SANE_Device kDevice = {"0", "Vellumcraft", "Hung", "flatbed scanner"};
static const SANE_Device* kDevices[] = {&kDevice, NULL};

SANE_Status sane_hung_init(SANE_Int* version, SANE_Auth_Callback authorize) {
    (void)authorize;
    if (version)
        *version = SANE_VERSION_CODE(1, 0, 0);
    return SANE_STATUS_GOOD;
}

void sane_hung_exit(void) {}

SANE_Status sane_hung_get_devices(const SANE_Device*** list, SANE_Bool localOnly) {
    (void)localOnly;
    *list = kDevices;
    return SANE_STATUS_GOOD;
}

SANE_Status sane_hung_open(SANE_String_Const name, SANE_Handle* handle) {
    (void)name;
    (void)handle;
    const char* mark = getenv("VC_HUNG_BACKEND_MARK");
    FILE* file = mark ? fopen(mark, "w") : NULL;
    if (file) {
        fprintf(file, "%d\n", (int)getpid());
        fclose(file);
    }
    for (;;)
        pause();
}

void sane_hung_close(SANE_Handle handle) {
    (void)handle;
}

const SANE_Option_Descriptor* sane_hung_get_option_descriptor(SANE_Handle handle, SANE_Int option) {
    (void)handle;
    (void)option;
    return NULL;
}

SANE_Status sane_hung_control_option(SANE_Handle handle, SANE_Int option, SANE_Action action, void* value,
                                     SANE_Int* info) {
    (void)handle;
    (void)option;
    (void)action;
    (void)value;
    (void)info;
    return SANE_STATUS_UNSUPPORTED;
}

SANE_Status sane_hung_get_parameters(SANE_Handle handle, SANE_Parameters* parameters) {
    (void)handle;
    (void)parameters;
    return SANE_STATUS_UNSUPPORTED;
}

SANE_Status sane_hung_start(SANE_Handle handle) {
    (void)handle;
    return SANE_STATUS_UNSUPPORTED;
}

SANE_Status sane_hung_read(SANE_Handle handle, SANE_Byte* data, SANE_Int most, SANE_Int* length) {
    (void)handle;
    (void)data;
    (void)most;
    *length = 0;
    return SANE_STATUS_UNSUPPORTED;
}

void sane_hung_cancel(SANE_Handle handle) {
    (void)handle;
}

SANE_Status sane_hung_set_io_mode(SANE_Handle handle, SANE_Bool nonBlocking) {
    (void)handle;
    (void)nonBlocking;
    return SANE_STATUS_UNSUPPORTED;
}

SANE_Status sane_hung_get_select_fd(SANE_Handle handle, SANE_Int* fd) {
    (void)handle;
    (void)fd;
    return SANE_STATUS_UNSUPPORTED;
}
