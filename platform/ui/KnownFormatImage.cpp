/*
 * Reads a picture from the device in the given format, with format detection turned off.
 */
#include "platform/ui/KnownFormatImage.h"

#include <QImageReader>

QImage ReadImageOfFormat(QIODevice& device, const char* format) {
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
