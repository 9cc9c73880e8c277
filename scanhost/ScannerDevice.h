#pragma once
// One opened scanner inside the host: its options set from the program's settings, and its frames started
// and read as the program asks. The program turns the lines into its DIB.

#include "scanhost/SaneLibrary.h"

#include <string>
#include <vector>

class CScannerDevice {
public:
    // Opens the device; Status tells whether it did.
    CScannerDevice(const SaneLibrary& library, const std::string& device);
    ~CScannerDevice();
    CScannerDevice(const CScannerDevice&) = delete;
    CScannerDevice& operator=(const CScannerDevice&) = delete;

    bool IsOpen() const { return m_handle != nullptr; }
    // The status of the last call to the device.
    SANE_Status Status() const { return m_status; }

    // What the panel offers: the resolutions the device allows, ascending, and its document sources
    // (empty when it has no choice).
    std::vector<int> Resolutions() const;
    std::vector<std::string> DocumentSources() const;

    // Sets mode (0 colour, 1 grey, 2 line art), resolution, the whole scan area and the document source;
    // false when the device refuses one of them. The area's size in millimetres goes to width and height.
    bool Apply(int mode, int resolution, const std::string& documentSource, double& width, double& height);
    // Starts the next frame and gives its parameters.
    SANE_Status Start(SANE_Parameters& parameters);
    // One read of the frame's bytes into buffer; length receives how many came.
    SANE_Status Read(unsigned char* buffer, std::size_t size, std::size_t& length);
    // Stops the device after a complete page, or at once on the program's cancel from another thread:
    // the standard allows the cancel from any thread.
    void Stop();

private:
    int FindOption(const char* name) const;
    bool SetString(const char* name, const char* value);
    bool SetNumber(const char* name, double value);
    bool SetToLimit(const char* name, bool maximum, double* set);

    const SaneLibrary& m_library;
    SANE_Handle m_handle = nullptr;
    SANE_Status m_status = SANE_STATUS_GOOD;
};
