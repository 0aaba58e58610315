/*
 * Loads a serialized descriptor set into a PbEnv, so that messages of the types it describes can
 * be looked up there by name. The set is itself decoded as a read message, and the functions here
 * walk it with the pb_rmessage getters. Files are registered in dependency order over repeated
 * passes, and each file adds its enums, then its messages with their nested types, then its
 * extensions. Names and default texts are interned in a pool of the file's own, which env->files
 * keeps under the file name, because the decoded set is deleted at the end.
 */
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "extensions/protobuf/pb_rmessage.h"

namespace {

struct FileContext {
    PbEnv* env;
    PbStringPool* pool;
};

const char* intern(FileContext& c, const char* text, int length) {
    return pb_pool_intern(c.pool, text, static_cast<std::size_t>(length));
}

const char* string_of(PbReadMessage* m, const char* key, int index, int* length) {
    return pb_rmessage_string(m, key, index, length);
}

// Joins with a dot: "pkg" and "Msg" give "pkg.Msg", a total of 3 + 1 + 3 = 7 bytes. An empty
// prefix, as for a file without a package, leaves the name bare instead of starting it with a dot.
const char* full_name(FileContext& c, const char* prefix, PbReadMessage* m) {
    int length = 0;
    const char* name = string_of(m, "name", 0, &length);
    const std::size_t prefix_length = std::strlen(prefix);
    if (prefix_length == 0) return intern(c, name, length);
    const std::size_t total = prefix_length + 1 + static_cast<std::size_t>(length);
    char* joined = static_cast<char*>(pb_malloc(total + 1));
    std::memcpy(joined, prefix, prefix_length);
    joined[prefix_length] = '.';
    std::memcpy(joined + prefix_length + 1, name, static_cast<std::size_t>(length));
    // The length is passed explicitly, so joined needs no terminator; it is scratch space, and
    // callers get the pool's string.
    const char* stored = pb_pool_intern(c.pool, joined, total);
    pb_free(joined);
    return stored;
}

// A type reference as declared: only a leading dot (a fully qualified name) is dropped.
const char* reference(FileContext& c, PbReadMessage* m, const char* key) {
    int length = 0;
    const char* name = string_of(m, key, 0, &length);
    // ".pkg.Msg" with length 8 becomes "pkg.Msg" with length 7. An absent name stays empty, which
    // register_extensions tests for.
    if (length > 0 && name[0] == '.') {
        ++name;
        --length;
    }
    return intern(c, name, length);
}

PbValue parse_default(FileContext& c, int32_t type, const char* text, int length) {
    PbValue v;
    std::memset(&v, 0, sizeof(v));
    // Without a declared default, numbers stay zero from the memset, while strings and bytes get
    // an empty, non-null slice.
    if (length == 0) {
        if (type == kPbString || type == kPbBytes) v.slice = PbSlice{"", 0};
        return v;
    }
    // String and enum defaults keep this pointer after the descriptor message is deleted, so it
    // must come from the pool.
    const char* stored = intern(c, text, length);
    switch (type) {
        case kPbDouble: case kPbFloat:
            v.real = std::strtod(stored, nullptr);
            break;
        case kPbInt64: case kPbSfixed64: case kPbSint64:
            v.integer = static_cast<uint64_t>(std::strtoll(stored, nullptr, 10));
            break;
        case kPbUint64: case kPbFixed64:
            // Unsigned 64-bit defaults keep values of 2^63 and above.
            v.integer = std::strtoull(stored, nullptr, 10);
            break;
        case kPbInt32: case kPbFixed32: case kPbSfixed32: case kPbSint32:
            // Narrowed to 32 bits, then sign-extended, so "-1" fills all 64 bits. The kPbUint32
            // case zero-extends instead: "4294967295" leaves the high half zero.
            v.integer = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(std::strtoll(stored, nullptr, 10))));
            break;
        case kPbUint32:
            v.integer = static_cast<uint32_t>(std::strtoull(stored, nullptr, 10));
            break;
        case kPbBool:
            v.integer = std::strcmp(stored, "true") == 0 ? 1 : 0;
            break;
        case kPbString:
            v.slice = PbSlice{stored, length};
            break;
        case kPbEnum:
            // Only the name is recorded and the id stays zero, since the enum may not be
            // registered yet: register_message adds a message's fields before its own enums.
            v.enum_value.name = stored;
            break;
        default:
            v.slice = PbSlice{"", 0};
            break;
    }
    return v;
}

PbField make_field(FileContext& c, PbReadMessage* f, const char* name) {
    PbField field;
    std::memset(&field, 0, sizeof(field));
    field.name = name;
    field.number = static_cast<int32_t>(pb_rmessage_integer(f, "number", 0, nullptr));
    field.type = static_cast<int32_t>(pb_rmessage_integer(f, "type", 0, nullptr));
    // Descriptor labels count from 1, so a repeated field's 3 becomes 2. A result outside the
    // range, as from an absent label, falls back to kPbOptional.
    const auto label = static_cast<int32_t>(pb_rmessage_integer(f, "label", 0, nullptr)) - 1;
    field.label = label >= kPbOptional && label <= kPbRepeated ? label : kPbOptional;
    PbReadMessage* options = pb_rmessage_message(f, "options", 0);
    // The getter returns a default message, not null, when options are absent; the size tells
    // whether they were really sent.
    if (options && pb_rmessage_size(f, "options") > 0 && pb_rmessage_integer(options, "packed", 0, nullptr)) {
        field.label = kPbPacked;
    }
    field.type_name = reference(c, f, "type_name");
    int length = 0;
    const char* text = string_of(f, "default_value", 0, &length);
    field.default_value = parse_default(c, field.type, text, length);
    return field;
}

void register_enum(FileContext& c, const char* prefix, PbReadMessage* e) {
    const char* name = full_name(c, prefix, e);
    const int count = pb_rmessage_size(e, "value");
    // The extra element keeps the allocation from being zero bytes for an enum without values.
    auto* pairs = static_cast<PbNamePair*>(pb_malloc(sizeof(PbNamePair) * static_cast<std::size_t>(count + 1)));
    for (int i = 0; i < count; ++i) {
        PbReadMessage* value = pb_rmessage_message(e, "value", i);
        int length = 0;
        const char* value_name = value ? string_of(value, "name", 0, &length) : "";
        pairs[i] = PbNamePair{value ? static_cast<int32_t>(pb_rmessage_integer(value, "number", 0, nullptr)) : 0,
                              intern(c, value_name, length)};
    }
    pb_enum_register(c.env, name, pairs, count);
    pb_free(pairs);
}

// Adds fields to messages declared elsewhere, but names them after the scope that declares them.
// Neighbouring extensions of one message share a finalize call: for extendees A, A, B, A is
// finalized when B is reached and B after the loop.
void register_extensions(FileContext& c, const char* prefix, PbReadMessage* scope) {
    const char* previous = nullptr;
    const int count = pb_rmessage_size(scope, "extension");
    for (int i = 0; i < count; ++i) {
        PbReadMessage* ext = pb_rmessage_message(scope, "extension", i);
        if (!ext) continue;
        const char* extendee = reference(c, ext, "extendee");
        if (!extendee[0]) continue;
        if (previous && std::strcmp(previous, extendee) != 0) pb_message_finalize(c.env, previous);
        pb_message_add_field(c.env, extendee, make_field(c, ext, full_name(c, prefix, ext)));
        previous = extendee;
    }
    if (previous) pb_message_finalize(c.env, previous);
}

void register_message(FileContext& c, const char* prefix, PbReadMessage* m) {
    const char* name = full_name(c, prefix, m);
    const int fields = pb_rmessage_size(m, "field");
    for (int i = 0; i < fields; ++i) {
        PbReadMessage* f = pb_rmessage_message(m, "field", i);
        if (!f) continue;
        int length = 0;
        const char* field_name = string_of(f, "name", 0, &length);
        // A plain field keeps its short name; only types, enums and extensions get the prefix.
        pb_message_add_field(c.env, name, make_field(c, f, intern(c, field_name, length)));
    }
    pb_message_finalize(c.env, name);
    register_extensions(c, name, m);
    for (int i = 0, n = pb_rmessage_size(m, "enum_type"); i < n; ++i) {
        if (PbReadMessage* e = pb_rmessage_message(m, "enum_type", i)) register_enum(c, name, e);
    }
    for (int i = 0, n = pb_rmessage_size(m, "nested_type"); i < n; ++i) {
        // The message's full name becomes the prefix, so Inner within pkg.Outer is registered as
        // pkg.Outer.Inner.
        if (PbReadMessage* nested = pb_rmessage_message(m, "nested_type", i)) register_message(c, name, nested);
    }
}

void register_file(PbEnv* env, PbReadMessage* file) {
    FileContext c{env, pb_pool_new()};
    int length = 0;
    // Storing the pool under this name is what makes is_registered answer true for the file.
    const char* name = string_of(file, "name", 0, &length);
    *pb_namemap_slot(env->files, intern(c, name, length)) = c.pool;
    const char* package = reference(c, file, "package");
    for (int i = 0, n = pb_rmessage_size(file, "enum_type"); i < n; ++i) {
        if (PbReadMessage* e = pb_rmessage_message(file, "enum_type", i)) register_enum(c, package, e);
    }
    for (int i = 0, n = pb_rmessage_size(file, "message_type"); i < n; ++i) {
        if (PbReadMessage* m = pb_rmessage_message(file, "message_type", i)) register_message(c, package, m);
    }
    register_extensions(c, package, file);
    // Runs last, once all of this file's types and extensions have been added.
    pb_env_resolve_pending(env);
}

bool is_registered(const PbEnv* env, const char* name) {
    return pb_namemap_find(env->files, name) != nullptr;
}

bool dependencies_registered(const PbEnv* env, PbReadMessage* file) {
    for (int i = 0, n = pb_rmessage_size(file, "dependency"); i < n; ++i) {
        if (!is_registered(env, pb_rmessage_string(file, "dependency", i, nullptr))) return false;
    }
    return true;
}

// Returns 0 on success and 1 on failure. For C needing B, B needing A, and A, given in that order,
// the first pass registers A, the second B and the third C. Files registered before a failure stay
// in the env.
int register_files(PbEnv* env, PbReadMessage* set) {
    const int count = pb_rmessage_size(set, "file");
    if (count == 0) {
        env->last_error = "register empty";
        return 1;
    }
    auto** files = static_cast<PbReadMessage**>(pb_malloc(sizeof(PbReadMessage*) * static_cast<std::size_t>(count)));
    int result = 0;
    // All files are opened before any is registered, so a failure here leaves the env's types
    // untouched.
    for (int i = 0; i < count && result == 0; ++i) {
        files[i] = pb_rmessage_message(set, "file", i);
        if (!files[i]) {
            env->last_error = "register open fail";
            result = 1;
        }
    }
    int previous_waiting = count;
    while (result == 0) {
        int waiting = 0;
        for (int i = 0; i < count; ++i) {
            PbReadMessage* file = files[i];
            if (!file) continue;
            if (is_registered(env, pb_rmessage_string(file, "name", 0, nullptr))) {
                // A name already in the env is skipped without comparing contents, which also
                // covers a file listed twice.
                files[i] = nullptr;
            } else if (!dependencies_registered(env, file)) {
                ++waiting;
            } else {
                register_file(env, file);
                files[i] = nullptr;
            }
        }
        if (waiting == 0) break;
        // A pass that registers or drops nothing can never succeed later: a dependency is absent
        // or circular. Starting from count catches this on the first pass.
        if (waiting == previous_waiting) {
            env->last_error = "register dependency error";
            result = 1;
        }
        previous_waiting = waiting;
    }
    pb_free(files);
    return result;
}

}  // namespace

int pb_env_register(PbEnv* env, PbSlice buffer) {
    // The env must already know the FileDescriptorSet type, or this lookup fails like any other.
    PbReadMessage* set = pb_rmessage_new(env, "google.protobuf.FileDescriptorSet", buffer);
    if (!set) {
        env->last_error = "register open google.protobuf.FileDescriptorSet fail";
        return 1;
    }
    const int result = register_files(env, set);
    // Frees the files and nested descriptors too, as they live on the set's heap.
    pb_rmessage_delete(set);
    return result;
}
