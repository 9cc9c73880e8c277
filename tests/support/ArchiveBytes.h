#pragma once
// Archives over memory, for tests of what objects store: the bytes a store leaves, and a load from given
// bytes.

#include "platform/base/Archive.h"
#include "platform/base/Object.h"

#include <functional>
#include <initializer_list>
#include <vector>

// The bytes that write stores through an archive over memory, read after the archive is closed.
std::vector<BYTE> StoredBytes(const std::function<void(CArchive&)>& write);
// Runs read over an archive that loads from a copy of bytes.
void LoadFromBytes(std::vector<BYTE> bytes, const std::function<void(CArchive&)>& read);
// The bytes that the object's Serialize stores.
std::vector<BYTE> SerializedBytes(CObject& object);
// Runs the object's Serialize over an archive that loads from a copy of bytes.
void LoadSerialized(std::vector<BYTE> bytes, CObject& object);
// The parts' bytes one after another, to spell out a stored form.
std::vector<BYTE> Joined(std::initializer_list<std::vector<BYTE>> parts);
