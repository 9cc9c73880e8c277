#pragma once
// Damage to one entry of a zip archive, made in place while every other entry stays whole. Each returns
// false when the archive cannot be read or holds no entry of that name (with stored bytes, for the first).

#include "platform/base/String.h"

// Inverts the entry's stored bytes, so that a reader finds them broken.
bool SpoilZipEntry(const CString& archive, const CString& name);
// Changes the CRC-32 that both headers of the entry give, so that its intact bytes no longer match it.
bool SpoilZipEntryCrc(const CString& archive, const CString& name);
// Sets the encryption flag (general-purpose bit 0) in both headers of the entry.
bool MarkZipEntryEncrypted(const CString& archive, const CString& name);
