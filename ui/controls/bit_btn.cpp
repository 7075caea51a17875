/*
 * Builds the OK button, reading its check-mark picture from the program's resources during
 * construction.
 */
#include "bit_btn.h"

#include "picture.h"

#include <QPixmap>

namespace balance::ui {

BitBtn::BitBtn(QWidget* parent)
    : QPushButton(QIcon(QPixmap::fromImage(ReadPicture(QStringLiteral(":/check.xpm"), "xpm"))),
                  QStringLiteral("OK"), parent) {
    setIconSize({18, 18});
    setDefault(true);
}

} // namespace balance::ui
