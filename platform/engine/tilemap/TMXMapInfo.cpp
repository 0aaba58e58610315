/*
 * Reads a .tmx file into plain structs. The parse walks the children of the root element in file
 * order, handing tilesets and layers to their readers, and each layer's data is decoded by its
 * encoding into one 32-bit GID per cell. Failure travels up as false, and one bad layer fails the
 * whole map. What was read before a failure stays in the struct, so a caller should drop it then.
 */
#include "engine/tilemap/TMXMapInfo.h"

#include <cstdlib>
#include <cstring>

#include <tinyxml2.h>
#include <zlib.h>

#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

using tinyxml2::XMLElement;

// Adds to `out` without clearing it, so a repeated name keeps its last value. A property without a
// name is skipped, and one without a value attribute becomes an empty string.
void read_properties(const XMLElement* owner, ValueMap* out) {
    const XMLElement* list = owner->FirstChildElement("properties");
    if (!list) return;
    for (const XMLElement* p = list->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
        const char* name = p->Attribute("name");
        const char* value = p->Attribute("value");
        if (name) (*out)[name] = Value(value ? value : "");
    }
}

// Returns -1 for a character outside the alphabet, which the decoder takes as failure.
int base64_value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Blanks are skipped; anything else that is not base64 fails.
bool base64_decode(const char* text, std::vector<unsigned char>* out) {
    // Each character adds six bits, and a byte is taken off as soon as eight are waiting. "AQ=="
    // gives 0 and 16, twelve bits in all: the first eight make the byte 1 and the last four are
    // dropped. Bits already used shift out of the top of the unsigned buffer without harm.
    unsigned int buffer = 0;
    int bits = 0;
    for (const char* c = text; *c; ++c) {
        if (*c == '=') break;
        if (*c == ' ' || *c == '\n' || *c == '\r' || *c == '\t') continue;
        const int value = base64_value(*c);
        if (value < 0) return false;
        buffer = (buffer << 6) | static_cast<unsigned int>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out->push_back(static_cast<unsigned char>((buffer >> bits) & 0xFF));
        }
    }
    return true;
}

// zlib or gzip data of exactly `size` bytes.
bool inflate_exactly(const std::vector<unsigned char>& in, std::size_t size, std::vector<unsigned char>* out) {
    // The output has room for exactly the expected bytes, so longer data cannot reach its end
    // marker and shorter data fails the count below.
    out->assign(size, 0);
    z_stream stream{};
    // 32 added to the window bits accepts both the zlib and the gzip header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    stream.next_in = const_cast<unsigned char*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out->data();
    stream.avail_out = static_cast<uInt>(size);
    const int result = inflate(&stream, Z_FINISH);
    const bool ok = result == Z_STREAM_END && stream.total_out == size;
    // Runs on success and failure alike, since zlib's state would leak otherwise.
    inflateEnd(&stream);
    return ok;
}

// Needs `tiles` to hold `count` entries already. Numbers after the first `count` are ignored,
// while too few fail because strtoul then consumes nothing.
bool read_csv(const char* text, std::size_t count, std::vector<uint32_t>* tiles) {
    const char* c = text;
    for (std::size_t i = 0; i < count; ++i) {
        while (*c == ' ' || *c == '\n' || *c == '\r' || *c == '\t' || (i > 0 && *c == ',')) ++c;
        char* end = nullptr;
        const unsigned long gid = std::strtoul(c, &end, 10);
        if (end == c) return false;
        (*tiles)[i] = static_cast<uint32_t>(gid);
        c = end;
    }
    return true;
}

// Picks the decoder from the encoding attribute. On success `tiles` holds exactly `count` GIDs,
// still with their flag bits.
bool read_layer_data(const XMLElement* data, std::size_t count, std::vector<uint32_t>* tiles) {
    tiles->assign(count, 0);
    const char* encoding = data->Attribute("encoding");
    const char* text = data->GetText() ? data->GetText() : "";
    // Without an encoding the GIDs are child elements. A tile without a gid counts as 0, too few
    // tiles fail, and extra ones are ignored.
    if (!encoding) {
        std::size_t i = 0;
        for (const XMLElement* tile = data->FirstChildElement("tile"); tile && i < count;
             tile = tile->NextSiblingElement("tile"))
            (*tiles)[i++] = tile->UnsignedAttribute("gid");
        return i == count;
    }
    if (std::strcmp(encoding, "csv") == 0) return read_csv(text, count, tiles);
    if (std::strcmp(encoding, "base64") != 0) return false;
    std::vector<unsigned char> bytes;
    if (!base64_decode(text, &bytes)) return false;
    const char* compression = data->Attribute("compression");
    if (compression) {
        if (std::strcmp(compression, "zlib") != 0 && std::strcmp(compression, "gzip") != 0) return false;
        std::vector<unsigned char> inflated;
        if (!inflate_exactly(bytes, count * 4, &inflated)) return false;
        bytes.swap(inflated);
    }
    // Plain base64 data gets its length checked here, before the loop indexes four bytes per tile.
    if (bytes.size() != count * 4) return false;
    // The bytes 05 00 00 80 become 0x80000005. The top byte is made unsigned before its shift
    // because flag bits would land in the sign bit of an int.
    for (std::size_t i = 0; i < count; ++i)  // little-endian words
        (*tiles)[i] = bytes[i * 4] | (bytes[i * 4 + 1] << 8) | (bytes[i * 4 + 2] << 16) |
                      (static_cast<uint32_t>(bytes[i * 4 + 3]) << 24);
    return true;
}

void read_tileset(const XMLElement* element, TMXMapInfo* map) {
    TMXTilesetInfo tileset;
    tileset.firstGid = element->UnsignedAttribute("firstgid");
    if (const char* name = element->Attribute("name")) tileset.name = name;
    tileset.tileSize = Size(element->FloatAttribute("tilewidth"), element->FloatAttribute("tileheight"));
    if (const XMLElement* image = element->FirstChildElement("image"))
        if (const char* source = image->Attribute("source")) tileset.imageSource = source;
    // Tile ids count from 0 within their tileset, so the key adds the first GID: with a first GID
    // of 101, id 4 is stored under 105. A listed tile without properties still gets an entry,
    // holding an empty map.
    for (const XMLElement* tile = element->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
        ValueMap properties;
        read_properties(tile, &properties);
        map->tileProperties[static_cast<int>(tileset.firstGid + tile->UnsignedAttribute("id"))] =
            Value(std::move(properties));
    }
    map->tilesets.push_back(std::move(tileset));
}

// The size is checked before anything is allocated. At the limit, 4096 x 4096 makes 16,777,216
// tiles of four bytes each.
bool read_layer(const XMLElement* element, TMXLayerInfo* layer) {
    if (const char* name = element->Attribute("name")) layer->name = name;
    const int width = element->IntAttribute("width");
    const int height = element->IntAttribute("height");
    // A layer larger than this is no map a game ships; it is read as malformed.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
    layer->layerSize = Size(static_cast<float>(width), static_cast<float>(height));
    read_properties(element, &layer->properties);
    const XMLElement* data = element->FirstChildElement("data");
    // The width is widened before the multiplication. Success means `tiles` has one entry per
    // cell, which gidAt relies on when it indexes by layer size alone.
    return data && read_layer_data(data, static_cast<std::size_t>(width) * height, &layer->tiles);
}

}  // namespace

uint32_t TMXLayerInfo::gidAt(float x, float y) const {
    // Written as a negation so that a NaN coordinate also counts as outside.
    if (!(x >= 0 && y >= 0 && x < layerSize.width && y < layerSize.height)) return 0;
    // Fractions are cut off: in a layer 10 wide, x 2.7 and y 1.2 read index 12.
    return tiles[static_cast<std::size_t>(y) * static_cast<std::size_t>(layerSize.width) + static_cast<std::size_t>(x)];
}

// The present tile count decides how much is read, so `gids` must point to at least that many
// values.
void TMXLayerInfo::setTiles(const uint32_t* gids) { tiles.assign(gids, gids + tiles.size()); }

// Meant for a fresh struct, since tilesets and layers are appended to what is there.
bool TMXMapInfo::parse(const std::string& file) {
    const Data data = FileUtils::getInstance()->getDataFromFile(file);
    if (data.isNull()) return false;
    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(data.getBytes()), static_cast<std::size_t>(data.getSize())) !=
        tinyxml2::XML_SUCCESS)
        return false;
    const XMLElement* root = document.FirstChildElement("map");
    if (!root) return false;
    const char* orientation = root->Attribute("orientation");
    if (!orientation || std::strcmp(orientation, "orthogonal") != 0) return false;
    mapSize = Size(root->FloatAttribute("width"), root->FloatAttribute("height"));
    tileSize = Size(root->FloatAttribute("tilewidth"), root->FloatAttribute("tileheight"));
    read_properties(root, &properties);
    for (const XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Name(), "tileset") == 0) read_tileset(e, this);
        if (std::strcmp(e->Name(), "layer") == 0) {
            TMXLayerInfo layer;
            if (!read_layer(e, &layer)) return false;
            layers.push_back(std::move(layer));
        }
    }
    return true;
}

}  // namespace engine
