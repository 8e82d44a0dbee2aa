/* A host program in plain C: loads libnorquell.so with dlopen, calls every export through
 * dlsym and checks the results a host relies on. COM1 is a pseudo-terminal nobody answers on. */
#define _XOPEN_SOURCE 600
#include "norquell.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

/* Counts failures per process: after the fork the child raises its own copy, and the parent learns
   of it through the exit status. */
static int failures = 0;

/* A failed check is printed and counted but does not stop the run, so later checks still execute.
   The do/while wrapper makes the macro a single statement, usable after an if without braces. */
#define CHECK(cond)                                                      \
    do {                                                                 \
        if (!(cond)) {                                                   \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
            ++failures;                                                  \
        }                                                                \
    } while (0)

/* Shared by both handlers and expected to stay at zero for the whole run. */
static int keepAliveCalls = 0;
static void NORQUELL_CDECL onKeepAlive(int32_t code, int32_t handler)
{
    (void)code;
    (void)handler;
    ++keepAliveCalls;
}
static void NORQUELL_STDCALL onKeepAliveStd(int32_t code, int32_t handler)
{
    (void)code;
    (void)handler;
    ++keepAliveCalls;
}

/* These types must be kept in step with the exports by hand. dlsym returns a bare pointer, so the
   compiler cannot notice a wrong argument list or calling convention. */
typedef int32_t(NORQUELL_STDCALL *IntFn)(void);
typedef int32_t(NORQUELL_STDCALL *Int1Fn)(int32_t);
typedef int32_t(NORQUELL_STDCALL *Int2Fn)(int32_t, int32_t);
typedef int32_t(NORQUELL_STDCALL *SendFn)(int32_t, const char *);
typedef int32_t(NORQUELL_STDCALL *AnswerFn)(int32_t, char *);
typedef int32_t(NORQUELL_STDCALL *StatusFn)(int32_t, uint16_t *, uint16_t *);
typedef NorquellKeepAlive(NORQUELL_STDCALL *SetKeepAliveFn)(NorquellKeepAlive);
typedef NorquellKeepAliveStdCall(NORQUELL_STDCALL *SetKeepAliveStdFn)(NorquellKeepAliveStdCall);

/* Records a missing export and carries on, so one run names all that are missing; runHost then
   leaves before calling through a null pointer. */
static void *symbol(void *lib, const char *name)
{
    void *p = dlsym(lib, name);
    if (!p) {
        fprintf(stderr, "missing export %s\n", name);
        ++failures;
    }
    return p;
}

/* dlsym hands out object pointers; copying the bits is the portable way to a function pointer. */
#define LOAD(var, name)                      \
    do {                                     \
        void *p_ = symbol(lib, name);        \
        memcpy(&(var), &p_, sizeof(var));    \
    } while (0)

static int runHost(const char *libraryPath)
{
    /* RTLD_NOW resolves the library's undefined symbols here, so an unmet dependency fails at load
       and not in the middle of the checks. */
    void *lib = dlopen(libraryPath, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        fprintf(stderr, "dlopen: %s\n", dlerror());
        return 1;
    }
    SendFn manda;
    LOAD(manda, "MandaPaqueteFiscal");
    AnswerFn ultimaRespuesta;
    LOAD(ultimaRespuesta, "UltimaRespuesta");
    StatusFn ultimoStatus;
    LOAD(ultimoStatus, "UltimoStatus");
    Int2Fn openCom;
    LOAD(openCom, "OpenComFiscal");
    Int1Fn closeCom;
    LOAD(closeCom, "CloseComFiscal");
    Int1Fn initFiscal;
    LOAD(initFiscal, "InitFiscal");
    IntFn version;
    LOAD(version, "VersionDLLFiscal");
    Int1Fn busyWaiting;
    LOAD(busyWaiting, "BusyWaitingMode");
    SetKeepAliveFn setKeepAlive;
    LOAD(setKeepAlive, "SetKeepAliveHandler");
    SetKeepAliveStdFn setKeepAliveStd;
    LOAD(setKeepAliveStd, "SetKeepAliveHandlerStdCall");
    Int1Fn protocolMode;
    LOAD(protocolMode, "ProtocolMode");
    Int2Fn cambiarVelocidad;
    LOAD(cambiarVelocidad, "CambiarVelocidad");
    Int1Fn setRetries;
    LOAD(setRetries, "SetCommandRetries");
    Int1Fn searchPrn;
    LOAD(searchPrn, "SearchPrn");
    Int1Fn reOpen;
    LOAD(reOpen, "ReOpenComFiscal");
    Int1Fn abortFn;
    LOAD(abortFn, "Abort");
    if (failures)
        return 1;

    char answer[600];
    /* Start at 1 so that the later comparison with 0 proves the call wrote both words. */
    uint16_t fiscal = 1, printer = 1;

    /* A host knows the results by the numbers the header documents for each name. */
    CHECK(NORQUELL_FAILED == -1 && NORQUELL_SEND_NOT_OPEN == -2 && NORQUELL_BUSY == -3 && NORQUELL_NO_ANSWER == -4);
    CHECK(NORQUELL_PORT_TAKEN == -5 && NORQUELL_NO_PORT_OBJECT == -6 && NORQUELL_NOT_OPEN == -7);
    CHECK(NORQUELL_BAD_POINTER == -8 && NORQUELL_ERROR_ANSWER == -9 && NORQUELL_ABORTED == -10);
    CHECK(version() == 301);
    /* COM numbers run from 1 to 4 and the result of an open is the handler, one less than the
       number. 0 and 5 are therefore refused, and opening COM1 gives 0. */
    CHECK(openCom(0, 1) == -1);
    CHECK(openCom(5, 1) == -1);
    CHECK(reOpen(1) == -7);
    CHECK(initFiscal(0) == -7);
    CHECK(openCom(1, 0) == 0);
    CHECK(openCom(1, 0) == -5);
    CHECK(reOpen(1) == 0);
    /* The port is open but no command has been sent, so there is nothing to read back yet. */
    CHECK(ultimaRespuesta(0, answer) == -7);
    CHECK(ultimoStatus(0, &fiscal, &printer) == -7);
    /* Returns the previous count, 3 by default, and sets 0. The matching call below gets that 0
       back and restores 3. */
    CHECK(setRetries(0) == 3);
    CHECK(manda(0, "*") == -4); /* no cycle: nothing sent, no wait */
    CHECK(manda(3, "*") == -2);
    /* The unanswered send still counts as a command: the read-backs now succeed, with an empty
       answer and zero status words in place of -7. */
    CHECK(ultimaRespuesta(0, answer) == 0 && answer[0] == '\0');
    CHECK(ultimoStatus(0, &fiscal, &printer) == 0 && fiscal == 0 && printer == 0);
    CHECK(ultimaRespuesta(0, NULL) == -8);
    CHECK(setRetries(3) == 0);
    /* The setter returns the handler just given, not the one it replaces, which is why passing
       NULL below yields NULL. */
    CHECK(setKeepAlive(onKeepAlive) == onKeepAlive);
    CHECK(setKeepAliveStd(onKeepAliveStd) == onKeepAliveStd);
    CHECK(setKeepAlive(NULL) == NULL);
    CHECK(protocolMode(1) == 1);
    CHECK(protocolMode(0) == 0);
    busyWaiting(0);
    CHECK(cambiarVelocidad(0, 19200) == 0);
    CHECK(cambiarVelocidad(2, 19200) == -1);
    CHECK(searchPrn(2) == -1); /* not open: every rate fails at once */
    abortFn(0);
    closeCom(0);
    CHECK(reOpen(1) == -7);
    /* Left open on purpose: unloading must close it. */
    CHECK(openCom(1, 0) == 0);
    /* No packet goes out after the handlers are installed, so nothing has waited long enough to
       call them. */
    CHECK(keepAliveCalls == 0);
    dlclose(lib);
    /* Reduced to 0 or 1 because an exit status keeps just 8 bits; a raw count of 256 would read as
       success. */
    return failures ? 1 : 0;
}

/* Searches at most the first 65535 bytes, leaving one for the terminator. A log that cannot be
   opened counts as text not found. */
static int logHas(const char *path, const char *text)
{
    static char all[1 << 16];
    FILE *f = fopen(path, "rb");
    if (!f)
        return 0;
    size_t n = fread(all, 1, sizeof all - 1, f);
    fclose(f);
    all[n] = 0;
    return strstr(all, text) != NULL;
}

/* Exit code 2 means the test could not be set up, 1 that a check failed, 0 that it passed. */
int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s libnorquell.so\n", argv[0]);
        return 2;
    }
    /* The far end can be opened only after grantpt and unlockpt. O_NOCTTY keeps the terminal from
       becoming this process's controlling one. */
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return 2;
    char logPath[] = "/tmp/norquell-host-XXXXXX";
    int logFd = mkstemp(logPath);
    if (logFd < 0)
        return 2;
    close(logFd);
    /* Set before the fork so the child inherits the variables and has them in place before it
       loads the library. */
    setenv("NORQUELL_COM1", ptsname(master), 1);
    setenv("FILELOG", logPath, 1);
    setenv("DEBUGLEVEL", "3", 1);

    /* The host runs in a child so that unloading (and the process exit) is over before the log is read. */
    pid_t child = fork();
    /* _exit skips the exit handlers and stdio buffers inherited from the parent; failure messages
       still appear because stderr is unbuffered. */
    if (child == 0)
        _exit(runHost(argv[1]));
    int status = 0;
    waitpid(child, &status, 0);
    /* Death by a signal counts as a failure too, not just a nonzero exit code. */
    failures += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    /* 0xA2 is the OEM code for ó, so this also pins the code page of the log. The escape ends at
       n, which is not a hex digit. */
    CHECK(logHas(logPath, "DLL 32 bits Versi\xA2n 301"));
    CHECK(logHas(logPath, "Llamo a CleanUp"));
    CHECK(logHas(logPath, "Cierro el puerto 1"));
    unlink(logPath);
    close(master);
    if (failures == 0)
        printf("host test passed\n");
    return failures ? 1 : 0;
}
