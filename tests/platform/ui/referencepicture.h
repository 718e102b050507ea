#pragma once
// Comparing a rendered picture with a stored one, pixel by pixel. A picture
// that differs (or a reference that is missing) is saved into the current
// folder under the reference's file name, to be looked at or taken over.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QString>

#include <string>

inline ::testing::AssertionResult SameAsReference(const QImage& Actual, const std::string& ReferencePath)
{
    const QString path = QString::fromStdString(ReferencePath);
    const QImage reference(path);
    const QImage actual = Actual.convertToFormat(QImage::Format_RGB32);
    const auto failed = [&](const std::string& Why) {
        actual.save(QFileInfo(path).fileName());
        return ::testing::AssertionFailure() << ReferencePath << ": " << Why << " (the picture made is saved as "
                                             << QFileInfo(path).fileName().toStdString() << ")";
    };
    if (reference.isNull())
        return failed("no reference picture");
    const QImage expected = reference.convertToFormat(QImage::Format_RGB32);
    if (expected.size() != actual.size())
        return failed("size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) +
                      " instead of " + std::to_string(expected.width()) + "x" + std::to_string(expected.height()));
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return failed("first different pixel at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    return ::testing::AssertionSuccess();
}
