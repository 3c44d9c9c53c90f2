// SPDX-License-Identifier: MIT
// Button images of the user's own: one bitmap file holding images of one size side by side,
// offered in the customisation dialog as pictures for toolbar buttons.
#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

class CUserImages {
public:
    // The largest file that Load reads.
    static constexpr qint64 MaxFileSize = 819200;

    // Reads the bitmap at path; false (the images stay as they were) when the file is
    // missing, larger than maxFileSize or no readable image.
    bool Load(const QString& path, qint64 maxFileSize = MaxFileSize);
    // Cuts the loaded bitmap into images of size, left to right; a remainder narrower than
    // one image is dropped.
    void SetImageSize(QSize size);
    // The number of images; 0 before a load.
    int GetCount() const { return int(m_Images.size()); }
    // Image index; a null image when index is out of range.
    QImage Image(int index) const;

private:
    QImage m_Bitmap;
    QList<QImage> m_Images;
};
