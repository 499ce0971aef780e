// The real platform's settings store and volumes.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "platform/RealPlatform.h"

namespace bs {
namespace {

TEST(RealPlatform, KeepsSettingsPerProgramAndTellsFreeSpaceAndVolumes) {
    QTemporaryDir config;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    RealPlatform platform(QStringLiteral("brsprout2"));
    EXPECT_EQ(platform.setting("talemill3", "Story", "Last"), "");
    platform.saveSetting("talemill3", "Story", "Last", "The Fox");
    EXPECT_EQ(platform.setting("talemill3", "Story", "Last"), "The Fox");
    EXPECT_EQ(platform.setting("brsprout2", "Story", "Last"), "");  // each program its own
    EXPECT_GT(platform.freeBytes(config.path()), 0);
    EXPECT_TRUE(platform.volumes().contains("/"));
}

TEST(RealPlatform, LoadsNoOpenGlStackUnlessAskedTo) {
    // Windows and video frames are drawn in software; a software OpenGL stack would add
    // tens of megabytes while a video plays. A choice made on purpose is kept.
    const QByteArray before = qgetenv("QT_XCB_GL_INTEGRATION");
    qunsetenv("QT_XCB_GL_INTEGRATION");
    RealPlatform::prepare();
    EXPECT_EQ(qgetenv("QT_XCB_GL_INTEGRATION"), "none");
    qputenv("QT_XCB_GL_INTEGRATION", "xcb_egl");
    RealPlatform::prepare();
    EXPECT_EQ(qgetenv("QT_XCB_GL_INTEGRATION"), "xcb_egl");
    { RealPlatform joinsItsEarlyWork(QStringLiteral("brsprout2")); }
    if (before.isNull())
        qunsetenv("QT_XCB_GL_INTEGRATION");
    else
        qputenv("QT_XCB_GL_INTEGRATION", before);
}

}  // namespace
}  // namespace bs
