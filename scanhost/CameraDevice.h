#pragma once
// One opened camera inside the host: the pictures on it, found in every folder, and a picture's file
// bytes as the program asks for them. The program decodes them with its codecs.

#include "scanhost/PhotoLibrary.h"

#include <string>
#include <vector>

class CCameraDevice {
public:
    // Opens the camera model at port ("usb:001,004", "disk:/media/karte"); IsOpen tells whether it
    // answered.
    CCameraDevice(const PhotoLibrary& library, const std::string& model, const std::string& port);
    ~CCameraDevice();
    CCameraDevice(const CCameraDevice&) = delete;
    CCameraDevice& operator=(const CCameraDevice&) = delete;

    bool IsOpen() const { return m_camera != nullptr; }
    // Every picture on the camera as "folder/name", folders walked in the camera's order.
    std::vector<std::string> ListPictures() const;
    // The picture's file bytes into a new memory file; -1 when they cannot be had.
    int ReadPicture(const std::string& picture, std::size_t& size) const;

private:
    void ListFolder(const std::string& folder, int depth, std::vector<std::string>& pictures) const;

    const PhotoLibrary& m_library;
    GPContext* m_context = nullptr;
    Camera* m_camera = nullptr;
};
