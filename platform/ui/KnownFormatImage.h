#pragma once
// Pictures whose format is known beforehand (the program's icon, cursor files).

#include <QImage>

class QIODevice;

// The picture the device holds in that format, null when it holds none. Read without guessing: to guess,
// Qt would load every image plug-in (the SVG one with its library) and ask it first.
QImage ReadImageOfFormat(QIODevice& device, const char* format);
