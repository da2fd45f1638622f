#pragma once

#include <QPixmap>

namespace installer::wizard {

// The default side picture (hiddenPic), from the program's resources.
QPixmap DefaultSidePicture();
// The two status images of imgLst: 1 while required files are missing, 2 when none is.
QPixmap StatusImage(int number);
// The 16 by 16 check mark of a finished phase on the progress page.
QPixmap PhaseDoneMark();

} // namespace installer::wizard
