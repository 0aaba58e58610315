/*
 * Checks a single AppEvent without a dispatcher: constructor values, the empty payload and null
 * user data it starts with, and its setters.
 */
#include <gtest/gtest.h>

#include "app/AppEvent.h"

namespace {

TEST(AppEvent, NameKindAndPayload) {
    AppEvent drop("APP.EVENT.DROP", 2);
    EXPECT_EQ("APP.EVENT.DROP", drop.getEventName());
    EXPECT_EQ(engine::Event::Type::CUSTOM, drop.getType());
    EXPECT_EQ(2, drop.getKind());
    EXPECT_EQ("", drop.getPayload());
    drop.setPayload("/home/u/file.png");
    EXPECT_EQ("/home/u/file.png", drop.getPayload());
    // A second payload replaces the first and is not appended.
    drop.setPayload("other");
    EXPECT_EQ("other", drop.getPayload());
    drop.setKind(1);
    EXPECT_EQ(1, drop.getKind());
    EXPECT_EQ(nullptr, drop.getUserData());
}

}  // namespace
