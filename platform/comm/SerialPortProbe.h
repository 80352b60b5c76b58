#pragma once

#include <string>

// What a look at a serial device finds.
enum class SerialProbe {
    Absent,  // no such device, or not a terminal, or no hardware behind it
    Free,    // opens for reading and writing
    Busy,    // exists, but another program holds it or it is not ours to open
};

// Opens the device for reading and writing without touching its settings and closes it again
// at once. Nothing stays open.
SerialProbe ProbeSerialPort(const std::string& path);

// The meaning of an error of that open.
SerialProbe ClassifyProbeError(int nError);
