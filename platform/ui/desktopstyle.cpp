/*
 * Installs a proxy style that sets check box and radio button indicators to 13 pixels square with
 * 4 pixels before their labels, and gives tab captions 12 pixels of horizontal space; every other
 * metric comes from the wrapped style.
 */
#include "platform/ui/desktopstyle.h"

#include <QApplication>
#include <QProxyStyle>

namespace {

class TDesktopStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const override
    {
        switch (Metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight: return 13;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing: return 4;
        // The desktop's tabs leave 6 pixels either side of their caption.
        case PM_TabBarTabHSpace: return 12;
        default: return QProxyStyle::pixelMetric(Metric, Option, Widget);
        }
    }
};

} // namespace

void UseDesktopStyle()
{
    // The type check means a repeated call leaves the style in place instead of setting a new one
    // each time.
    if (!dynamic_cast<TDesktopStyle*>(QApplication::style()))
        QApplication::setStyle(new TDesktopStyle());
}
