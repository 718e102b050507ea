// The grid's menu as the X server shows it: it opens where the right
// button was released, a chosen item runs, and a picture of it is saved
// (dbgrid_context_menu.png). Runs on an X server of its own
// (dbgrid_contextmenu_x11); the offscreen run skips it.
#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/ui/menus.h"
#include "tests/dbgrid/core/dbgridinputtesting.h"

namespace {
// Pixels of R darker than mid grey: the menu's text.
int InkIn(const QImage& Image, const QRect& R)
{
    int count = 0;
    const QRect inside = R.intersected(Image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += qGray(Image.pixel(x, y)) < 100 ? 1 : 0;
    return count;
}

// The share of the menu's own pixels that the screen shows at its place.
double ShownShare(const QImage& Screen, QWidget* Menu)
{
    const QImage own = Menu->grab().toImage();
    const QPoint at = Menu->geometry().topLeft();
    int same = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x) {
            const QPoint p = at + QPoint(x, y);
            same += Screen.rect().contains(p) && (Screen.pixel(p) & 0xFFFFFFu) == (own.pixel(x, y) & 0xFFFFFFu);
        }
    return own.isNull() ? 0.0 : static_cast<double>(same) / (own.width() * own.height());
}
} // namespace

TEST(DBGridContextMenuX11, TheGridsMenuOpensAtTheReleasedButtonAndRunsTheChosenItem)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "the menu is read back from an X server";
    TInputStepsGrid f;
    auto* menu = new TPopupMenu(f.Form.get());
    for (const char* caption : {"Копировать", "Вставить", "-", "Удалить запись"}) {
        auto* item = new TMenuItem(f.Form.get());
        item->SetCaption(caption);
        menu->Items()->Add(item);
    }
    bool chosen = false;
    menu->Items()->Items(3)->SetOnClick([&](TObject*) { chosen = true; });
    f.Grid->SetPopupMenu(menu);
    const QPoint at = f.Centre(f.Grid->DataToRawColumn(1), 2);
    const QPoint global = f.Grid->Widget()->mapToGlobal(at);

    // While the menu is open: read the screen until the menu's text is on
    // it, then choose the last item.
    QImage screen;
    QRect menuRect;
    double shownShare = 0;
    QTimer poll;
    poll.setInterval(20);
    const QDeadlineTimer deadline(20000);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup || !popup->isVisible()) {
            if (deadline.hasExpired())
                poll.stop();
            return;
        }
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        shownShare = ShownShare(shot, popup);
        if (shownShare < 0.95 && !deadline.hasExpired())
            return;
        poll.stop();
        screen = shot;
        menuRect = popup->geometry();
        popup->setActiveAction(popup->actions().at(3));
        QTest::keyClick(popup, Qt::Key_Return);
    });
    poll.start();
    QTest::mouseClick(f.Grid->Widget(), Qt::RightButton, Qt::NoModifier, at);
    poll.stop();

    ASSERT_FALSE(screen.isNull()) << "no menu was seen";
    EXPECT_GE(shownShare, 0.95) << "the X server shows the menu as it painted itself";
    EXPECT_EQ(menuRect.topLeft(), global);
    EXPECT_GE(InkIn(screen, menuRect), 50) << "the captions";
    EXPECT_TRUE(chosen);
    EXPECT_EQ(menu->PopupComponent(), f.Grid);

    // The picture: the window with the open menu over it.
    QWidget* form = f.Form->Widget();
    const QRect window(form->mapToGlobal(QPoint(0, 0)), form->size());
    const QRect shown = window.united(menuRect).adjusted(-4, -4, 4, 4).intersected(screen.rect());
    QImage picture = screen.copy(shown);
    QPainter painter(&picture);
    painter.setPen(Qt::red);
    painter.drawEllipse(global - shown.topLeft(), 3, 3);
    painter.end();
    picture.save("dbgrid_context_menu.png");
}
