// The tray: either kind of tray is found also when it appears after the application, and the tray
// item is made only once one is there. Runs a private D-Bus session bus and a private X server.
// The item's picture is offered at each edge panels draw it at, cut to the circle.
#include "app/App.h"
#include "common/Pictures.h"
#include "common/SBarIcon.h"
#include "listwindow/MainWindow.h"
#include "platform/TrayHosts.h"
#include "support/Fakes.h"
#include "support/GeometryPrinters.h"
#include "support/StartupFixture.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProcess>
#include <QSvgRenderer>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

// Runs program with args and returns its first line of output, or the empty text when it gives none.
QString startAndReadLine(QProcess& process, const QString& program, const QStringList& args) {
    process.start(program, args);
    if (!process.waitForStarted(5000))
        return {};
    QElapsedTimer waited;
    waited.start();
    while (!process.canReadLine() && waited.elapsed() < 10000)
        process.waitForReadyRead(200);
    return QString::fromUtf8(process.readLine()).trimmed();
}

// One private session bus for the whole program, made before anything uses the session bus, so that
// the application's own look at "the session bus" sees it.
class TrayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        daemon = std::make_unique<QProcess>();
        address = startAndReadLine(
            *daemon, QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!address.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    }
    static void TearDownTestSuite() {
        daemon->terminate();
        daemon->waitForFinished();
        daemon.reset();
    }

    void SetUp() override {
        if (address.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("probe")));
        ASSERT_TRUE(bus->isConnected());
    }
    void TearDown() override {
        MainWindow::destroyInstance();
        SBarIcon::resetTrayProbe();
        if (watcher) {
            watcher->kill();
            watcher->waitForFinished();
            waitForWatcher(false);
        }
        bus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("probe"));
    }

    // Starts the stand-in watcher, which offers itself after delayMs.
    void startWatcher(int delayMs, bool hostRegistered) {
        watcher = std::make_unique<QProcess>();
        watcher->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        watcher->start(QStringLiteral(OMVIRA_TRAY_WATCHER_STANDIN),
                       {address, QString::number(delayMs), hostRegistered ? QStringLiteral("1") : QStringLiteral("0")});
        ASSERT_TRUE(watcher->waitForStarted(5000));
    }
    // Waits until the watcher's name is (or is no longer) on the bus.
    bool waitForWatcher(bool registered) {
        QElapsedTimer waited;
        waited.start();
        while (bus && bus->interface()->isServiceRegistered(kWatcher).value() != registered) {
            if (waited.elapsed() > 5000)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    static std::unique_ptr<QProcess> daemon;
    static QString address;
    std::unique_ptr<QDBusConnection> bus;
    std::unique_ptr<QProcess> watcher;
};
std::unique_ptr<QProcess> TrayTest::daemon;
QString TrayTest::address;

// Only a watcher that reports a registered host is a tray: without a host nothing would show the item.
TEST_F(TrayTest, StatusNotifierWatcherIsATrayOnlyWithARegisteredHost) {
    EXPECT_FALSE(platform::statusNotifierHostRegistered(*bus)) << "no watcher";
    EXPECT_FALSE(platform::statusNotifierHostRegistered(QDBusConnection(QStringLiteral("nowhere"))));
    for (bool host : {false, true}) {
        SCOPED_TRACE(host ? "watcher with a host" : "watcher without a host");
        startWatcher(0, host);
        ASSERT_TRUE(waitForWatcher(true));
        EXPECT_EQ(platform::statusNotifierHostRegistered(*bus), host);
        watcher->kill();
        watcher->waitForFinished();
        ASSERT_TRUE(waitForWatcher(false));
        EXPECT_FALSE(platform::statusNotifierHostRegistered(*bus));
    }
}

TEST_F(TrayTest, WaitEndsWhenAWatcherRegistersLateAndGivesUpWithoutOne) {
    bool asked = false;
    EXPECT_FALSE(platform::waitForTray(
        [&] {
            asked = true;
            return platform::statusNotifierHostRegistered(*bus);
        },
        300, 50));
    EXPECT_TRUE(asked);

    startWatcher(1500, true);
    EXPECT_FALSE(platform::statusNotifierHostRegistered(*bus));
    EXPECT_TRUE(platform::waitForTray([&] { return platform::statusNotifierHostRegistered(*bus); }, 10000));
}

// The application's own start-up, with its own look at the session bus: a panel offering only the
// D-Bus tray that starts after the application (log-in on Plasma) gets the item.
TEST_F(TrayTest, StartUpWaitsForADBusTrayThatAppearsLate) {
    testing_support::FakeEnvironment env;
    startWatcher(1500, true);
    App app;
    app.Event_Open();
    EXPECT_FALSE(app.quitRequested());
    EXPECT_TRUE(env.messages.shown.empty());
    EXPECT_NE(app.statusitem(), nullptr);
    EXPECT_TRUE(app.DB().isConnected());
}

// Qt picks the item's kind of tray when the item is made, so the item comes after the wait.
TEST_F(TrayTest, TheItemIsMadeOnlyOnceATrayIsThere) {
    testing_support::FakeEnvironment env;
    App app;
    int asked = 0;
    bool itemWhileWaiting = false;
    SBarIcon::setTrayProbe(
        [&] {
            itemWhileWaiting |= app.statusitem() != nullptr;
            return ++asked == 3;
        },
        5000);
    app.Event_Open();
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(itemWhileWaiting);
    EXPECT_NE(app.statusitem(), nullptr);
    EXPECT_FALSE(app.quitRequested());
}

// The XEmbed tray, on a private X server: present exactly while a window owns the tray selection.
TEST(XEmbedTray, PresentWhileAWindowOwnsTheTraySelection) {
    QProcess server;
    const QString number = startAndReadLine(
        server, QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (number.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    const QByteArray display = ":" + number.toLatin1();
    int screen = 0;
    xcb_connection_t* application = xcb_connect(display.constData(), &screen);
    xcb_connection_t* panel = xcb_connect(display.constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(application));
    ASSERT_FALSE(xcb_connection_has_error(panel));
    EXPECT_FALSE(platform::xembedTrayPresent(application, screen));

    // The panel starts: it owns the selection of the screen with a window of its own.
    xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(panel)).data;
    const xcb_window_t window = xcb_generate_id(panel);
    xcb_create_window(panel, XCB_COPY_FROM_PARENT, window, root->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      root->root_visual, 0, nullptr);
    const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen);
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(panel, xcb_intern_atom(panel, 0, uint16_t(name.size()), name.constData()), nullptr);
    ASSERT_NE(atom, nullptr);
    xcb_set_selection_owner(panel, window, atom->atom, XCB_CURRENT_TIME);
    std::free(atom);
    std::free(xcb_get_input_focus_reply(panel, xcb_get_input_focus(panel), nullptr)); // a round trip
    EXPECT_TRUE(platform::xembedTrayPresent(application, screen));
    EXPECT_FALSE(platform::xembedTrayPresent(application, screen + 1)) << "another screen's tray";

    // The panel ends: its window goes, and the selection with it.
    xcb_disconnect(panel);
    QElapsedTimer waited;
    waited.start();
    while (platform::xembedTrayPresent(application, screen) && waited.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_FALSE(platform::xembedTrayPresent(application, screen));
    xcb_disconnect(application);
    EXPECT_FALSE(platform::xembedTrayPresent(nullptr, 0));
    server.terminate();
    server.waitForFinished();
}

// The edges, in pixels, panels draw a tray item at.
const int kPanelEdges[] = {16, 22, 24, 32, 48, 64};

// The 16-pixel cut as the tray item has always had it: its picture must stay the same pixel for pixel.
QImage formerSixteenPixelCut(const QPixmap& picture) {
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(0, 0, 16, 16);
    painter.setClipPath(circle);
    painter.drawPixmap(QRect(0, 0, 16, 16), picture);
    painter.end();
    return image.toImage();
}

// The pixel's nearest and farthest distance from the centre of the square image.
double nearestDistance(const QImage& image, int x, int y) {
    const double centre = image.width() / 2.0;
    const double dx = std::max({centre - (x + 1), 0.0, x - centre});
    const double dy = std::max({centre - (y + 1), 0.0, y - centre});
    return std::hypot(dx, dy);
}
double farthestDistance(const QImage& image, int x, int y) {
    const double centre = image.width() / 2.0;
    return std::hypot(std::max(std::abs(x - centre), std::abs(x + 1 - centre)),
                      std::max(std::abs(y - centre), std::abs(y + 1 - centre)));
}

// Pixels wholly outside the inscribed circle (the corners among them) that are not transparent.
int shownOutsideTheCircle(const QImage& image) {
    const double radius = image.width() / 2.0;
    int shown = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (nearestDistance(image, x, y) >= radius && qAlpha(image.pixel(x, y)) != 0)
                ++shown;
    return shown;
}

// Pixels wholly inside the inscribed circle that are not opaque.
int missingInsideTheCircle(const QImage& image) {
    const double radius = image.width() / 2.0;
    int missing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (farthestDistance(image, x, y) <= radius && qAlpha(image.pixel(x, y)) != 255)
                ++missing;
    return missing;
}

// The largest difference of a colour or alpha value between two images of one size, inside the circle.
int largestDifferenceInsideTheCircle(const QImage& a, const QImage& b) {
    const double radius = a.width() / 2.0;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (farthestDistance(a, x, y) > radius)
                continue;
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

std::vector<QSize> bySize(QList<QSize> sizes) {
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    return {sizes.begin(), sizes.end()};
}

// The cut at each edge, on a square picture of yet another size: nothing shows outside the circle, all of it
// inside; with no picture the image is empty. The 16-pixel cut is the one the item has always had.
TEST(TrayPicture, APictureIsCutToTheCircleOfEachEdge) {
    QPixmap square(20, 20);
    square.fill(QColor(200, 40, 40));
    for (int edge : kPanelEdges) {
        SCOPED_TRACE(edge);
        const QImage cut = SBarIcon::circularImage(square, edge).toImage();
        ASSERT_EQ(cut.size(), QSize(edge, edge));
        EXPECT_EQ(shownOutsideTheCircle(cut), 0);
        EXPECT_EQ(missingInsideTheCircle(cut), 0);
        const QImage none = SBarIcon::circularImage(QPixmap(), edge).toImage();
        QImage empty(edge, edge, none.format());
        empty.fill(Qt::transparent);
        EXPECT_EQ(none, empty);
    }
    EXPECT_EQ(SBarIcon::circularImage(square).toImage(), formerSixteenPixelCut(square));
}

// The icon the started application gives its tray item holds the picture at every panel edge, each drawn from
// the drawing at that edge (not the 16-pixel picture scaled up) and cut to the circle; the 16-pixel one is the
// picture the item has always had.
class TrayPictureTest : public testing_support::StartupFixture {};

TEST_F(TrayPictureTest, TheItemIsGivenThePictureDrawnAtEachPanelEdge) {
    App app;
    app.Event_Open();
    ASSERT_NE(app.statusitem(), nullptr);
    const QIcon icon = app.statusitem()->icon();
    std::vector<QSize> expected;
    for (int edge : kPanelEdges)
        expected.emplace_back(edge, edge);
    EXPECT_EQ(bySize(icon.availableSizes()), expected);

    QSvgRenderer drawing(QStringLiteral(OMVIRA_TRAY_DRAWING));
    ASSERT_TRUE(drawing.isValid());
    for (int edge : kPanelEdges) {
        SCOPED_TRACE(edge);
        const QImage shown = icon.pixmap(QSize(edge, edge)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), QSize(edge, edge));
        EXPECT_EQ(shownOutsideTheCircle(shown), 0);
        EXPECT_EQ(missingInsideTheCircle(shown), 0) << "the drawing fills its circle";

        QImage drawn(edge, edge, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        drawing.render(&painter, QRectF(0, 0, edge, edge));
        painter.end();
        EXPECT_LE(largestDifferenceInsideTheCircle(shown, drawn.convertToFormat(QImage::Format_ARGB32)), 2);
    }
    EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage(), formerSixteenPixelCut(menubaricon()));
}

} // namespace
