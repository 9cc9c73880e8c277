#pragma once
// Damage to one entry of a zip archive, made in place: the entry's stored bytes are inverted, so that a
// reader finds them broken (their CRC-32 no longer matches) while every other entry stays whole.

#include "platform/base/String.h"

// False when the archive cannot be read or holds no entry of that name with stored bytes.
bool SpoilZipEntry(const CString& archive, const CString& name);
