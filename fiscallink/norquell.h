/* Norquell: fiscal-printer link library.
 *
 * Flat C interface for host programs. A handler is the COM number minus one (COM1 is handler 0).
 * Results: zero or positive on success; negative codes on failure (named below):
 *   NORQUELL_FAILED (-1)          bad COM number, open failed, handler outside 0-3 or not open, speed
 *                                 change failed, printer not found, command null or too long (MandaPaqueteFiscal)
 *   NORQUELL_SEND_NOT_OPEN (-2)   MandaPaqueteFiscal: handler outside 0-3 or port not open
 *   NORQUELL_BUSY (-3)            an exchange is in progress on the port
 *   NORQUELL_NO_ANSWER (-4)       no ACK after the sends of a cycle, or no accepted answer after all cycles
 *   NORQUELL_PORT_TAKEN (-5)      the handler already holds a port, or the port is in use by someone else
 *   NORQUELL_NO_PORT_OBJECT (-6)  the serial layer could not make a port object
 *   NORQUELL_NOT_OPEN (-7)        port not open (ReOpenComFiscal, InitFiscal); nothing sent yet
 *                                 (UltimaRespuesta, UltimoStatus)
 *   NORQUELL_BAD_POINTER (-8)     the caller's result pointer is invalid (null)
 *   NORQUELL_ERROR_ANSWER (-9)    the answer's command byte is 0xA1
 *   NORQUELL_ABORTED (-10)        the exchange was ended by Abort
 *
 * UltimaRespuesta writes at most 500 bytes (the answer's fields and a NUL) into the caller's buffer.
 * A command holds at most 492 bytes (491 in ESC protocol mode).
 * COMn is the device given by the environment variable NORQUELL_COMn, else /dev/ttyS(n-1).
 * Trace log: FILELOG (path) and DEBUGLEVEL (1-3, default 3).
 */
#ifndef NORQUELL_H
#define NORQUELL_H

#include <stdint.h>

#if defined(__i386__)
#define NORQUELL_STDCALL __attribute__((stdcall))
#define NORQUELL_CDECL __attribute__((cdecl))
#else
/* x86-64 and others have one calling convention. */
#define NORQUELL_STDCALL
#define NORQUELL_CDECL
#endif

/* The library is built with hidden visibility; only these names leave it. */
#define NORQUELL_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

enum NorquellResult {
    NORQUELL_OK = 0,
    NORQUELL_FAILED = -1,
    NORQUELL_SEND_NOT_OPEN = -2,
    NORQUELL_BUSY = -3,
    NORQUELL_NO_ANSWER = -4,
    NORQUELL_PORT_TAKEN = -5,
    NORQUELL_NO_PORT_OBJECT = -6,
    NORQUELL_NOT_OPEN = -7,
    NORQUELL_BAD_POINTER = -8,
    NORQUELL_ERROR_ANSWER = -9,
    NORQUELL_ABORTED = -10
};

/* Called with code 18 (DC2) or 20 (DC4) and the handler while the controller asks for patience. */
typedef void(NORQUELL_CDECL *NorquellKeepAlive)(int32_t code, int32_t handler);
typedef void(NORQUELL_STDCALL *NorquellKeepAliveStdCall)(int32_t code, int32_t handler);

NORQUELL_API int32_t NORQUELL_STDCALL MandaPaqueteFiscal(int32_t handler, const char *command);
NORQUELL_API int32_t NORQUELL_STDCALL UltimaRespuesta(int32_t handler, char *buffer);
NORQUELL_API int32_t NORQUELL_STDCALL UltimoStatus(int32_t handler, uint16_t *fiscalStatus, uint16_t *printerStatus);
NORQUELL_API int32_t NORQUELL_STDCALL OpenComFiscal(int32_t comNumber, int32_t mode);
NORQUELL_API int32_t NORQUELL_STDCALL CloseComFiscal(int32_t handler);
NORQUELL_API int32_t NORQUELL_STDCALL InitFiscal(int32_t handler);
NORQUELL_API int32_t NORQUELL_STDCALL VersionDLLFiscal(void);
NORQUELL_API int32_t NORQUELL_STDCALL BusyWaitingMode(int32_t mode);
NORQUELL_API NorquellKeepAlive NORQUELL_STDCALL SetKeepAliveHandler(NorquellKeepAlive callback);
NORQUELL_API NorquellKeepAliveStdCall NORQUELL_STDCALL SetKeepAliveHandlerStdCall(NorquellKeepAliveStdCall callback);
NORQUELL_API int32_t NORQUELL_STDCALL ProtocolMode(int32_t mode);
NORQUELL_API int32_t NORQUELL_STDCALL CambiarVelocidad(int32_t handler, int32_t baud);
NORQUELL_API int32_t NORQUELL_STDCALL SetCommandRetries(int32_t retries);
NORQUELL_API int32_t NORQUELL_STDCALL SearchPrn(int32_t handler);
NORQUELL_API int32_t NORQUELL_STDCALL ReOpenComFiscal(int32_t comNumber);
NORQUELL_API int32_t NORQUELL_STDCALL Abort(int32_t handler);

#ifdef __cplusplus
}
#endif

#endif
