/*
 * Pins the wire format of the upload header and its answer. Messages are filled through the
 * generated setters, serialised, and compared as raw bytes or as the list of tags that tags_of
 * reads back. Parsing is checked in the other direction, including an enum value the schema does
 * not know.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/runtime/Protos.pb.h"

namespace {

using runtime::FileSendComplete;
using runtime::FileSendProtos;

// The tags of a serialised message, read back field by field.
std::vector<int> tags_of(const std::string& bytes) {
    // A tag is the field number times 8 plus the wire type, so field 1 holding text gives 1 * 8 +
    // 2 = 10. Just wire types 0 and 2 are skipped over here; a field of another type would need
    // its own step.
    std::vector<int> tags;
    std::size_t at = 0;
    auto varint = [&]() {
        unsigned long long value = 0;
        // Seven bits per byte, lowest first, until a byte without the top bit: 0xAC 0x02 gives 44
        // + (2 << 7) = 300.
        for (int shift = 0; at < bytes.size(); shift += 7) {
            const unsigned char byte = static_cast<unsigned char>(bytes[at++]);
            value |= static_cast<unsigned long long>(byte & 0x7f) << shift;
            if (!(byte & 0x80)) break;
        }
        return value;
    };
    while (at < bytes.size()) {
        const int tag = static_cast<int>(varint());
        tags.push_back(tag);
        // A number is skipped by reading it. For text, the right side of += is evaluated first, so
        // the length is added to a position already past the length bytes.
        if ((tag & 7) == 0) varint();
        else if ((tag & 7) == 2) at += varint();
    }
    return tags;
}

FileSendProtos header_fields_one_to_five() {
    FileSendProtos header;
    header.set_filename("src/main.lua");
    header.set_packageindex(1);
    header.set_packagecount(2);
    header.set_contentsize(300);
    header.set_compresstype(FileSendProtos::NO_COMPRESS);
    return header;
}

TEST(RuntimeMessages, TheRequiredHeaderFieldsComeInNumberOrderAndInitialiseIt) {
    const FileSendProtos header = header_fields_one_to_five();
    EXPECT_TRUE(header.IsInitialized());
    EXPECT_EQ((std::vector<int>{10, 16, 24, 32, 40}), tags_of(header.SerializeAsString()));

    // Taking away one field is enough to make the header incomplete, so the compression type is
    // required.
    FileSendProtos withoutCompression = header;
    withoutCompression.clear_compresstype();
    EXPECT_FALSE(withoutCompression.IsInitialized());
}

TEST(RuntimeMessages, NoCompressionIsWrittenAsATagAndAZeroByte) {
    FileSendProtos header;
    // An enum value of zero is still written once it was set: 0x28 is 5 * 8 + 0. The partial call
    // is needed because the other required fields are missing.
    header.set_compresstype(FileSendProtos::NO_COMPRESS);
    EXPECT_EQ(std::string("\x28\x00", 2), header.SerializePartialAsString());
}

TEST(RuntimeMessages, AnAnswerWithAnUnknownResultLeavesTheResultUnset) {
    // fileName "a", result 7, errorNumber 0
    const std::string bytes("\x0a\x01" "a" "\x10\x07" "\x18\x00", 7);
    // The literal is split around "a" because the hex escape before it would otherwise take that
    // letter as a digit. Its length is given since it ends in a zero byte.
    FileSendComplete answer;
    EXPECT_TRUE(answer.ParsePartialFromString(bytes));
    EXPECT_FALSE(answer.has_result());
    EXPECT_EQ("a", answer.filename());
    EXPECT_TRUE(answer.has_errornumber());
    EXPECT_FALSE(answer.IsInitialized());
}

TEST(RuntimeMessages, AnAnswerRoundTrips) {
    FileSendComplete answer;
    answer.set_filename("res/a.png");
    answer.set_result(FileSendComplete::FOPEN_ERROR);
    answer.set_errornumber(13);
    EXPECT_EQ((std::vector<int>{10, 16, 24}), tags_of(answer.SerializeAsString()));
    FileSendComplete read;
    // ParseFromString also fails on a missing required field, so success covers completeness.
    ASSERT_TRUE(read.ParseFromString(answer.SerializeAsString()));
    EXPECT_EQ(FileSendComplete::FOPEN_ERROR, read.result());
    EXPECT_EQ(13, read.errornumber());
}

TEST(RuntimeMessages, EveryHeaderFieldEncodesAsTheSchemaCompilerEncodesIt) {
    // The path is a macro set by the build; the file holds the reference bytes.
    std::ifstream file(UPLOAD_HEADER_ENCODED, std::ios::binary);
    ASSERT_TRUE(file) << UPLOAD_HEADER_ENCODED;
    const std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    FileSendProtos header;
    header.set_filename("src/main.lua");
    header.set_packageindex(1);
    header.set_packagecount(3);
    header.set_contentsize(70000);
    header.set_compresstype(FileSendProtos::ZIP);
    header.set_modifiedtime(1700000000);
    header.set_verifymode(FileSendProtos::MD5);
    header.set_verifysign("d41d8cd98f00b204e9800998ecf8427e");
    header.set_uncompressedsize(123456);
    EXPECT_EQ(expected, header.SerializeAsString());
    // 66 is 8 * 8 + 2, the text field verifysign; the other tags after the first are plain
    // numbers.
    EXPECT_EQ((std::vector<int>{10, 16, 24, 32, 40, 48, 56, 66, 72}), tags_of(expected));

    FileSendProtos read;
    ASSERT_TRUE(read.ParseFromString(expected));
    EXPECT_EQ(123456u, read.uncompressedsize());
    EXPECT_EQ("runtime.FileSendProtos", read.GetTypeName());
}

}  // namespace
