// The picture faces of the dialogs' push buttons 102 to 112, drawn in code.
#pragma once

#include <QIcon>

namespace platform {
class THelpDialog;
}

namespace zep {

// The first and last id of the push buttons that carry a picture.
constexpr int kFirstPictureButton = 102;
constexpr int kLastPictureButton = 112;

// The face of a picture button by its id: 102 change, 103 new, 104 remove,
// 105 position, 106 delete, 107 add, 108 print, 109 font, 110 format,
// 111 style, 112 name. The icon holds a normal face, a face for the focused
// button and a grayed one; an id outside the range gives a null icon.
QIcon PictureFace(int id);

// Gives every push button of the dialog whose id lies in 102..112 its face.
// Other controls with those ids (lists, edits) are left alone.
void SetPictureFaces(platform::THelpDialog& dialog);

}  // namespace zep
