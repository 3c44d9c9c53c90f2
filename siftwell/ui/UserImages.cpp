// SPDX-License-Identifier: MIT
#include "ui/UserImages.h"

#include <QFileInfo>
#include <QImageReader>

bool CUserImages::Load(const QString& path, qint64 maxFileSize) {
    const QFileInfo file(path);
    if (!file.isFile() || file.size() > maxFileSize) return false;
    QImageReader reader(path, "BMP");
    QImage bitmap = reader.read();
    if (bitmap.isNull()) return false;
    m_Bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
    m_Images.clear();
    return true;
}

void CUserImages::SetImageSize(QSize size) {
    m_Images.clear();
    if (m_Bitmap.isNull() || size.isEmpty() || m_Bitmap.height() < size.height()) return;
    for (int x = 0; x + size.width() <= m_Bitmap.width(); x += size.width())
        m_Images << m_Bitmap.copy(x, 0, size.width(), size.height());
}

QImage CUserImages::Image(int index) const {
    return index >= 0 && index < m_Images.size() ? m_Images[index] : QImage();
}
