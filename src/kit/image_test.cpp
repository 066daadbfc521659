#include "kit/image.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/display.h"
#include "kit/testing.h"

namespace {

namespace kt = kit::testing;

// A 9 x 2 image: row 0 dark at x 0 and 8, row 1 dark at x 1.
const uint8_t kImage[ImageSize(9, 2)] = {1, 0, 1, 0, 9, 0, 2, 0, 0x80, 0x80, 0x40, 0x00};

class Images : public ::testing::Test {
 protected:
  void SetUp() override { kt::StartScreen(); }
  void TearDown() override { kt::StopScreen(); }
  const kit::Screen& screen() { return kit::TheScreen(); }
};

TEST_F(Images, GetImgWritesTheHeaderAndTheDarkPixels) {
  PutImg(100, 50, PUT_REPLACE, kImage);
  uint8_t copy[sizeof kImage] = {};
  GetImg(100, 50, 108, 51, copy);
  EXPECT_EQ(std::vector<uint8_t>(copy, copy + sizeof copy), std::vector<uint8_t>(kImage, kImage + sizeof kImage));
}

TEST_F(Images, RulesReplaceFlipAndMask) {
  PutImg(0, 0, PUT_MASK, kImage);
  EXPECT_TRUE(screen().Opaque(0, 0));
  EXPECT_FALSE(screen().Ink(0, 0));
  EXPECT_FALSE(screen().Opaque(1, 0));  // clear bits leave the screen alone

  PutImg(0, 0, PUT_XOR, kImage);
  EXPECT_TRUE(screen().Ink(0, 0));
  EXPECT_TRUE(screen().Ink(1, 1));  // a clear pixel flips to dark
  PutImg(0, 0, PUT_XOR, kImage);
  EXPECT_FALSE(screen().Ink(0, 0));
  EXPECT_TRUE(screen().Opaque(0, 0));

  PutImg(0, 0, PUT_REPLACE, kImage);
  EXPECT_TRUE(screen().Ink(8, 0));
  EXPECT_FALSE(screen().Opaque(1, 0));  // replace clears what is light

  const kit::Screen before = screen();
  PutImg(0, 0, 7, kImage);  // no such rule
  EXPECT_TRUE(screen() == before);
}

TEST_F(Images, AreClippedAtTheScreenEdge) {
  PutImg(635, 199, PUT_REPLACE, kImage);
  EXPECT_TRUE(screen().Ink(635, 199));
}

}  // namespace
