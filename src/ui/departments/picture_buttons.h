// The picture faces of the dialogs' push buttons 102 to 112, drawn in code.
#pragma once

#include <QIcon>

namespace zep {

// The first and last id of the push buttons that carry a picture.
constexpr int kFirstPictureButton = 102;
constexpr int kLastPictureButton = 112;

// The face of a picture button by its id: 102 change, 103 new, 104 remove,
// 105 position, 106 delete, 107 add, 108 print, 109 font, 110 format,
// 111 style, 112 name. The icon holds a normal face, a face for the focused
// button and a grayed one; an id outside the range gives a null icon.
QIcon PictureFace(int id);

// Makes these the faces of the push buttons of every dialog made from now
// on. Other controls with those ids (lists, edits) are left alone.
void InstallPictureFaces();

}  // namespace zep
