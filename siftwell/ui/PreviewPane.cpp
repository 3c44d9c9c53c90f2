// SPDX-License-Identifier: MIT
#include "ui/PreviewPane.h"

#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "document/SiftwellDoc.h"
#include "subtitles/AssConverter.h"
#include "ui/QtText.h"
#include "ui/UiText.h"

namespace {

const QString kPictureKey = QStringLiteral("Preview/Picture");
// The colour behind the comments without a picture: a dark grey, like a paused video.
constexpr std::uint32_t kDarkBackground = 0x202428;
// Changes that come within this time of each other are laid out once.
constexpr int kLayoutDelayMs = 150;
constexpr double kMillisecondsPerSecond = 1000.0;

}  // namespace

CPreviewPane::CPreviewPane(CSiftwellDoc& doc, QWidget* parent)
    : QDockWidget(UiText(u"预览"), parent), m_doc(doc) {
    setObjectName(QStringLiteral("Preview"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    m_pScreen = new QLabel(body);
    m_pScreen->setAlignment(Qt::AlignCenter);
    m_pScreen->setMinimumSize(160, 120);
    m_pScreen->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_pScreen->setAccessibleName(UiText(u"预览画面"));
    layout->addWidget(m_pScreen, 1);

    // The slider takes a row of its own, the buttons and the time box the next.
    m_pSlider = new QSlider(Qt::Horizontal, body);
    m_pSlider->setAccessibleName(UiText(u"预览时间"));
    // Arrow keys step a tenth of a second, Page Up and Down five seconds.
    m_pSlider->setSingleStep(100);
    m_pSlider->setPageStep(5000);
    layout->addWidget(m_pSlider);
    auto* controls = new QHBoxLayout;
    m_pPlay = new QPushButton(UiText(u"播放"), body);
    m_pPlay->setCheckable(true);
    m_pTimeBox = new QDoubleSpinBox(body);
    m_pTimeBox->setDecimals(2);
    m_pTimeBox->setSuffix(UiText(u" 秒"));
    m_pTimeBox->setAccessibleName(UiText(u"预览时间（秒）"));
    m_pTimeBox->setKeyboardTracking(false);
    m_pPicture = new QPushButton(UiText(u"背景图…"), body);
    controls->addWidget(m_pPlay);
    controls->addWidget(m_pTimeBox);
    controls->addStretch(1);
    controls->addWidget(m_pPicture);
    layout->addLayout(controls);
    setWidget(body);

    connect(m_pPlay, &QPushButton::toggled, this, &CPreviewPane::SetPlaying);
    connect(m_pSlider, &QSlider::valueChanged, this, [this](int ms) {
        if (std::lround(m_position * kMillisecondsPerSecond) != ms)
            SeekTo(ms / kMillisecondsPerSecond);
    });
    connect(m_pTimeBox, &QDoubleSpinBox::valueChanged, this, [this](double seconds) {
        if (std::abs(seconds - m_position) >= 0.005) SeekTo(seconds);
    });
    connect(m_pPicture, &QPushButton::clicked, this, &CPreviewPane::ChoosePicture);
    connect(&m_timer, &QTimer::timeout, this, &CPreviewPane::Advance);
    m_layoutDelay.setSingleShot(true);
    m_layoutDelay.setInterval(kLayoutDelayMs);
    connect(&m_layoutDelay, &QTimer::timeout, this, [this] {
        LayOutIfNeeded();
        Draw();
    });

    m_renderer.SetBackgroundColor(kDarkBackground);
    m_picturePath = QSettings().value(kPictureKey).toString();
    hide();
    m_doc.AddView(this);
}

CPreviewPane::~CPreviewPane() { m_doc.RemoveView(this); }

void CPreviewPane::SetSettings(const SubtitleSettings& settings) {
    m_settings = settings;
    Invalidate();
}

void CPreviewPane::OnUpdate(CViewBase*, long, void*) { Invalidate(); }

void CPreviewPane::Invalidate() {
    m_dirty = true;
    if (isVisible()) m_layoutDelay.start();
}

void CPreviewPane::LayOutIfNeeded() {
    if (!m_dirty) return;
    m_dirty = false;
    CAssConverter converter(m_settings);
    m_doc.AddTickedTo(converter);
    converter.Layout();
    const CCommentLayout& layout = converter.GetLayout();
    std::int64_t end = 0;
    for (const SubtitleComment& comment : converter.Comments())
        end = std::max(end, comment.start + layout.DurationOf(comment.kind));
    m_length = end / 100.0;
    m_renderer.Load(converter.ToText(), m_settings.videoWidth, m_settings.videoHeight);
    ApplyPicture();
    const QSignalBlocker sliderQuiet(m_pSlider), boxQuiet(m_pTimeBox);
    m_pSlider->setRange(0, static_cast<int>(std::ceil(m_length * kMillisecondsPerSecond)));
    m_pTimeBox->setRange(0, m_length);
    m_position = std::clamp(m_position, 0.0, m_length);
}

bool CPreviewPane::SetBackgroundPicture(const QString& path) {
    m_picturePath = path;
    QSettings().setValue(kPictureKey, path);
    const bool read = ApplyPicture();
    Draw();
    return read;
}

std::optional<QSize> CPreviewPane::PictureSize() const {
    if (m_picturePath.isEmpty()) return std::nullopt;
    const QSize size = QImageReader(m_picturePath).size();
    if (!size.isValid()) return std::nullopt;
    return size;
}

bool CPreviewPane::ApplyPicture() {
    if (m_picturePath.isEmpty()) {
        m_renderer.SetBackgroundPicture({});
        return true;
    }
    QImage picture(m_picturePath);
    if (picture.isNull()) {
        m_renderer.SetBackgroundPicture({});
        return false;
    }
    picture = picture
                  .scaled(m_renderer.Width(), m_renderer.Height(), Qt::IgnoreAspectRatio,
                          Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(picture.width()) * picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
        std::copy(line, line + picture.width(), pixels.begin() + y * picture.width());
    }
    m_renderer.SetBackgroundPicture(std::move(pixels));
    return true;
}

void CPreviewPane::SeekTo(double seconds) {
    // A hidden pane only remembers the time: laying out many comments is left until shown.
    if (!isVisible()) {
        m_position = std::max(seconds, 0.0);
        return;
    }
    LayOutIfNeeded();
    m_position = std::clamp(seconds, 0.0, m_length);
    if (IsPlaying()) {
        m_playStart = m_position;
        m_clock.restart();
    }
    Draw();
}

void CPreviewPane::Draw() {
    LayOutIfNeeded();
    const auto& pixels = m_renderer.RenderFrame(std::llround(m_position * kMillisecondsPerSecond));
    m_frame = QImage(reinterpret_cast<const uchar*>(pixels.data()), m_renderer.Width(),
                     m_renderer.Height(), QImage::Format_RGB32)
                  .copy();
    const QSignalBlocker sliderQuiet(m_pSlider), boxQuiet(m_pTimeBox);
    m_pSlider->setValue(static_cast<int>(std::lround(m_position * kMillisecondsPerSecond)));
    m_pTimeBox->setValue(m_position);
    ShowScaled();
}

void CPreviewPane::ShowScaled() {
    if (m_frame.isNull() || !isVisible()) return;
    m_pScreen->setPixmap(QPixmap::fromImage(
        m_frame.scaled(m_pScreen->size(), Qt::KeepAspectRatio,
                       IsPlaying() ? Qt::FastTransformation : Qt::SmoothTransformation)));
}

void CPreviewPane::SetPlaying(bool playing) {
    if (playing == IsPlaying()) return;
    if (playing) {
        LayOutIfNeeded();
        if (m_position >= m_length) m_position = 0;
        m_playStart = m_position;
        m_clock.start();
        // A frame per refresh of the screen the pane is on.
        const double rate = screen() ? screen()->refreshRate() : 60.0;
        m_timer.start(std::max(1, static_cast<int>(1000.0 / std::max(rate, 25.0))));
    } else {
        m_timer.stop();
    }
    const QSignalBlocker quiet(m_pPlay);
    m_pPlay->setChecked(playing);
    m_pPlay->setText(playing ? UiText(u"暂停") : UiText(u"播放"));
}

void CPreviewPane::Advance() {
    m_position = std::min(m_playStart + m_clock.elapsed() / kMillisecondsPerSecond, m_length);
    Draw();
    if (m_position >= m_length) SetPlaying(false);
}

void CPreviewPane::ChoosePicture() {
    const QString path =
        QFileDialog::getOpenFileName(this, UiText(u"选择背景图"), m_picturePath,
                                     UiText(u"Pictures (*.png *.jpg *.jpeg *.bmp);;All Files (*)"));
    if (!path.isEmpty() && !SetBackgroundPicture(path))
        QMessageBox::warning(this, windowTitle(),
                             UiText(u"无法读取图片“%1”：不是能读的图片文件，改用深色背景")
                                 .arg(PathForMessage(path)));
}

void CPreviewPane::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    Draw();
}

void CPreviewPane::resizeEvent(QResizeEvent* event) {
    QDockWidget::resizeEvent(event);
    ShowScaled();
}
