// The about box and its links.
#include "prefs/AboutWindow.h"

#include "common/DesignSizedFont.h"
#include "common/GlobalsText.h"
#include "common/KeepUnminimised.h"
#include "common/MakerLinks.h"
#include "common/OpenInstance.h"
#include "common/Pictures.h"
#include "platform/Launcher.h"
#include "platform/Services.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

namespace {
// The dialog that is up, so that a second opening raises it instead of stacking another.
OpenInstance<AboutWindow> g_open;
} // namespace

AboutWindow::AboutWindow(platform::Launcher& launcher, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_launcher(launcher) {
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(QStringLiteral("About"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(m_design.size(401, 228));
    KeepUnminimised::install(this);

    m_stProgramName = addLabel("stProgramName", QRect(20, 14, 295, 22), 14);
    QFont bold = m_stProgramName->font();
    bold.setBold(true);
    m_stProgramName->setFont(bold);
    m_stVersion = addLabel("stVersion", QRect(20, 46, 295, 20), 12);
    m_stCopyright = addLabel("stCopyright", QRect(20, 68, 361, 20), 12);
    m_stEmail = addLink("stEmail", QRect(20, 100, 191, 20),
                        QStringLiteral("Open default email application to compose an email"));
    m_stURL = addLink("stURL", QRect(20, 124, 271, 20),
                      QStringLiteral("Open default web browser and go to applications' website"));
    m_canvas1 = new QLabel(this);
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_design.place(m_canvas1, 333, 14, 48, 48);
    m_canvas1->setFocusPolicy(Qt::NoFocus);
    m_btnOk = new QPushButton(QStringLiteral("OK"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_design.place(m_btnOk, 160, 188, 80, 26);
    m_btnOk->setAutoDefault(false);
    m_btnOk->setDefault(false);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);

    Event_Open();
}

void AboutWindow::showFor(QWidget* parent) {
    if (AboutWindow* open = g_open.get()) {
        open->raise();
        open->activateWindow();
        return;
    }
    AboutWindow window(*platform::services().launcher, parent);
    g_open.set(&window);
    window.exec();
}

QString AboutWindow::versionText(int major, int minor) {
    return QStringLiteral("Version ") + Globals::GetVersionStr(major, minor);
}

QLabel* AboutWindow::addLabel(const char* name, const QRect& geometry, double designPoints) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    m_design.place(label, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setFont(designSizedFont(label->font(), designPoints));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QLabel* AboutWindow::addLink(const char* name, const QRect& geometry, const QString& helpTag) {
    QLabel* link = addLabel(name, geometry, 12);
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    link->setPalette(palette);
    link->setToolTip(helpTag);
    // The pointing finger over the link only: Qt shows a widget's cursor while the pointer is on it.
    link->setCursor(Qt::PointingHandCursor);
    link->installEventFilter(this);
    return link;
}

void AboutWindow::Event_Open() {
    m_canvas1->setPixmap(App48());
    m_canvas1->setAlignment(Qt::AlignCenter); // the picture keeps its size in a grown place
    m_stCopyright->setText(QString::fromUtf8(MakerLinks::kCopyright));
    m_stProgramName->setText(QStringLiteral("Quillbrooke Omvira"));
    m_stVersion->setText(QStringLiteral("Version ") + Globals::GetVersionStr());
    m_stEmail->setText(QString::fromLatin1(MakerLinks::kSupportEmail));
    m_stURL->setText(QString::fromLatin1(MakerLinks::kWebsite));
    // Our texts and the platform's fonts are wider than the box was drawn for: each label grows to
    // its text, as far as the box's right margin (the picture's column for the top two lines).
    for (QLabel* label : {m_stProgramName, m_stVersion, m_stCopyright, m_stEmail, m_stURL}) {
        const int right = label->y() < m_canvas1->geometry().bottom() ? m_canvas1->x() - m_design.length(8)
                                                                      : width() - m_design.length(20);
        const QSize hint = label->sizeHint();
        label->resize(qMin(qMax(label->width(), hint.width()), right - label->x()),
                      qMax(label->height(), hint.height()));
    }
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    // A link acts as the button goes down on it.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_stEmail)
            stEmail_MouseDown();
        else if (watched == m_stURL)
            stURL_MouseDown();
    }
    return QDialog::eventFilter(watched, event);
}

void AboutWindow::stEmail_MouseDown() {
    m_launcher.open(QStringLiteral("mailto:") + m_stEmail->text());
}

void AboutWindow::stURL_MouseDown() {
    m_launcher.open(QString::fromLatin1(MakerLinks::kWebsite));
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    // No default or cancel button and no keys of its own: Return and Escape leave the box open.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}
