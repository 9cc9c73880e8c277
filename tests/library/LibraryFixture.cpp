/*
 * Builds a throwaway resource library for each test and provides helpers to fill it. The
 * constructor points the profile at the temporary folder, writes the install settings, registers
 * the numbered texts, makes the pictures folder and starts the manager last, because Restart reads
 * everything set up before it.
 */
#include "tests/library/LibraryFixture.h"

#include "image/PictureInfo.h"
#include "platform/base/Path.h"
#include "platform/base/Profile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

LibraryFixture::LibraryFixture() {
    // This is set before any profile write, so the settings below go into the temporary profile.
    SetProfileFolderForTesting(m_folder.Path() + "/profile");
    WriteProfileString("Settings", "DataPath", DataDir());
    WriteProfileString("Settings", "InstallPath", InstallDir());
    WriteProfileInt("Settings", "PictureInstallType", 0);
    // The backslash is deliberate; the tests expect it to be read back as "/Bilder".
    WriteProfileString("Settings", "PictureDataPath", "\\Bilder");
    WriteProfileInt("Settings", "ClipartInstallType", 2);
    WriteProfileString("Settings", "ClipartDataPath", "/Cliparts");
    WriteProfileInt("Settings", "FrameInstallType", 2);
    WriteProfileString("Settings", "FrameDataPath", "/Rahmen");
    WriteProfileInt("Settings", "StencilInstallType", 2);
    WriteProfileString("Settings", "StencilDataPath", "/Schablonen");
    // The manager takes the names of kinds and built-in albums from these numbered texts.
    m_app.SetString(31443, "Bilder");
    m_app.SetString(31548, "Festplatte");
    m_app.SetString(31447, "Scanner");
    m_app.SetString(31448, "Kamera");
    m_app.SetString(31549, "Zuletzt verwendet");
    m_app.SetString(65509, "%s|%s");
    m_app.SetString(7060, "Liste von %s neu");
    MakeFolderPath(PicturesFolder());
    Restart();
}

LibraryFixture::~LibraryFixture() {
    m_manager.reset();
    SetProfileFolderForTesting("");
}

void LibraryFixture::Restart() {
    // Resetting first destroys the old manager before the new one is built, so two never exist at
    // once.
    m_manager.reset();
    m_manager = std::make_unique<CDSObjMgr>();
    m_manager->LoadInstallSettings();
}

void LibraryFixture::WriteFile(const CString& path, std::string_view bytes) {
    // Missing parent folders are made, and an existing file is overwritten.
    std::filesystem::create_directories(std::filesystem::path(path.str()).parent_path());
    std::ofstream(path.str(), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string LibraryFixture::ReadFile(const CString& path) {
    std::ifstream file(path.str(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

CPhoto* LibraryFixture::NewPhoto(const CString& name, const CString& title, int shade) {
    // The file's bytes include the title, so photos with different titles differ on disk.
    WriteFile(PicturesFolder() + "/" + name, "picture " + title.str());
    auto* photo = new CPhoto;
    photo->SetFilePath("/" + name);
    photo->SetRelative(true);
    photo->SetTitle(title);
    // The thumbnail is 5 by 3 pixels and its red part is shade. The returned photo belongs to the
    // caller or to the album it is added to.
    photo->SetThumbnail(CPictureInfo::CreateFilled(CSize(5, 3), RGB(shade, 100, 200), 24));
    return photo;
}

CDSAlbum* LibraryFixture::NewAlbum(const CString& title) {
    return m_manager->CreateAlbum(Pictures(), title);
}

std::string LibraryFixture::Titles(const CDSAlbum* album) {
    std::string titles;
    for (POSITION pos = album->GetObjectList().GetHeadPosition(); pos != nullptr;) {
        // Example: entries titled a and b give "a|b", and an empty album gives "".
        titles += (titles.empty() ? "" : "|") + album->GetObjectList().GetNext(pos)->GetTitle().str();
    }
    return titles;
}

UniqueGlobal BlockOf(std::string_view bytes) {
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    const CGlobalLock lock(block.get());
    std::memcpy(lock.Bytes(), bytes.data(), bytes.size());
    return block;
}
