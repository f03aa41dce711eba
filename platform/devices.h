#pragma once
// Printers and serial ports. Where a port goes is set by SHELVIO_LPT1, SHELVIO_LPT2,
// SHELVIO_COM1, SHELVIO_COM2: file:NAME (appended, relative to the data directory),
// dev:PATH, cups:QUEUE, null, fail:N:E (the N-th write raises run-time error E).
// Defaults: file:LPT1.PRN, file:LPT2.PRN, file:COM1.OUT, file:COM2.OUT.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Device {
  public:
    virtual ~Device() = default;
    // Raises RunTimeError 24, 25, 27, 57 or 68 when the device fails.
    virtual void write(std::string_view bytes) = 0;
    virtual void close() = 0;
};

// name is the DOS device text: "LPT1:", "LPT2:", "COM1:9600,N,8,1,...", "COM2:300,...".
// The baud rate of a COM text is used for a tty target. Raises 68 when it cannot open.
std::unique_ptr<Device> OpenDevice(std::string_view name);

}  // namespace platform
