#pragma once

#include <string>

#include "exam/colours.h"

class QLabel;
namespace platform {
class TListedFolders;
}
class QWidget;
struct TFormControls;

// What a screen reader (Orca, through Qt's accessibility layer) says of the
// window. None of it shows on screen; the fixed layout stays as it is.

// A name for every control that has no telling text of its own; labels keep
// their changing text as their name.
void NameControls(TFormControls& controls);

// The window's colour in words, on the window's description and in the
// picture's name, since both are where a reader looks for the question's state.
void ShowColourMeaning(QWidget& window, QLabel& picture, TColour colour);

// The picture's description: the question's text from the file beside it
// when there is one, the picture's hint otherwise. `picturePath` is the
// path LoadPicture got, Windows-style. `texts` lists the folder once a run.
void DescribePicture(QLabel& picture, const std::string& picturePath,
                     platform::TListedFolders& texts);
