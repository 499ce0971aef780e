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

}  // namespace
}  // namespace bs
