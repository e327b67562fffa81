/*
 * Lays out an effect from two word buffers. data_ holds names, type descriptions and values, which
 * are referenced by their offset within it. tables_ holds the parameter, technique and pass
 * records, then the string objects and resources. Strings and state objects draw ids from one
 * counter while parameters and techniques are written, and their contents are queued and emitted
 * after every table record. The file is the version tag, the data size, the data block, then the
 * tables.
 */
#include "EffectWriter.h"

#include <span>
#include <stdexcept>
#include <string_view>

namespace fxc {
namespace {

// Marks an absent index, such as the technique of a resource owned by a sampler state, or the
// array element in every resource record.
constexpr std::uint32_t kNone = 0xFFFFFFFF;

// Resource usages: how the loader treats the bytes a resource carries.
constexpr std::uint32_t kUsageObject = 0;     // shader code (or none)
constexpr std::uint32_t kUsageParameter = 1;  // the name of a parameter the state reads

// Accumulates 32-bit words as little-endian bytes; each put returns the byte offset where the
// value starts, which callers store in other records.
class WordBuffer {
public:
    std::uint32_t size() const { return static_cast<std::uint32_t>(bytes_.size()); }

    std::uint32_t put(std::uint32_t word)
    {
        const std::uint32_t offset = size();
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.push_back(static_cast<std::uint8_t>(word >> shift));
        return offset;
    }

    void set(std::uint32_t offset, std::uint32_t word)
    {
        for (int i = 0; i < 4; ++i)
            bytes_.at(offset + i) = static_cast<std::uint8_t>(word >> (8 * i));
    }

    // A length-prefixed blob, padded to a word boundary.
    std::uint32_t putSized(std::span<const std::uint8_t> blob)
    {
        // The length word counts the blob without its padding: "ab" zero-terminated is 3 bytes,
        // stored as the word 3, the three bytes and one zero byte, 8 bytes in all.
        const std::uint32_t offset = put(static_cast<std::uint32_t>(blob.size()));
        bytes_.insert(bytes_.end(), blob.begin(), blob.end());
        while (bytes_.size() % 4 != 0)
            bytes_.push_back(0);
        return offset;
    }

    void append(const WordBuffer& other) { bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end()); }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

std::vector<std::uint8_t> zeroTerminated(std::string_view text)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

struct StringObject {
    std::uint32_t id;
    std::string text;
};

// Which state a resource belongs to: a pass state (technique, pass, state)
// or a sampler state (no technique, parameter, state).
struct StateOwner {
    std::uint32_t technique;
    std::uint32_t index;
    std::uint32_t state;
};

struct Resource {
    StateOwner owner;
    std::uint32_t usage;
    std::vector<std::uint8_t> bytes;
};

class EffectWriter {
public:
    EffectWriter(const Effect& effect, const std::map<ShaderCompile, std::vector<std::uint8_t>>& shaders)
        : effect_(effect), shaders_(shaders) {}

    std::vector<std::uint8_t> write()
    {
        // The leading zero word means no real name can sit at offset 0, so 0 is free to mean "no
        // name" in the references below.
        data_.put(0);  // offset 0 reads as "no name"
        tables_.put(static_cast<std::uint32_t>(effect_.parameters.size()));
        tables_.put(static_cast<std::uint32_t>(effect_.techniques.size()));
        tables_.put(0);
        // The object count is not known until every parameter and state has drawn its ids, so a
        // placeholder is written here and patched after both loops.
        const std::uint32_t objectCountAt = tables_.put(0);
        for (std::uint32_t i = 0; i < effect_.parameters.size(); ++i)
            writeParameter(i, effect_.parameters[i]);
        for (std::uint32_t i = 0; i < effect_.techniques.size(); ++i)
            writeTechnique(i, effect_.techniques[i]);
        // writeObjects draws no ids, so the patched count already covers every object it emits.
        tables_.set(objectCountAt, nextObject_);
        writeObjects();

        WordBuffer file;
        file.put(kEffectVersionTag);
        file.put(data_.size());
        file.append(data_);
        file.append(tables_);
        return file.take();
    }

private:
    std::uint32_t name(std::string_view text) { return data_.putSized(zeroTerminated(text)); }
    std::uint32_t optionalName(std::string_view text) { return text.empty() ? 0 : name(text); }

    std::uint32_t typeDescription(const TypeDesc& type, std::uint32_t nameOffset, std::uint32_t semanticOffset,
                                  std::uint32_t elements)
    {
        const std::uint32_t offset = data_.put(static_cast<std::uint32_t>(type.type));
        data_.put(static_cast<std::uint32_t>(type.valueClass));
        data_.put(nameOffset);
        data_.put(semanticOffset);
        data_.put(elements);
        // Vectors store columns before rows, other numeric classes store rows before columns, and
        // objects stop after the element count; a vector with rows 1 and columns 4 writes 4 then
        // 1.
        if (type.valueClass == ValueClass::Vector) {
            data_.put(type.columns);
            data_.put(type.rows);
        } else if (type.valueClass != ValueClass::Object) {
            data_.put(type.rows);
            data_.put(type.columns);
        }
        return offset;
    }

    std::uint32_t numericValue(const Words& words, std::size_t count)
    {
        // Writes exactly count words, filling with zeros when fewer values were given and dropping
        // any beyond count.
        std::uint32_t offset = data_.size();
        for (std::size_t i = 0; i < count; ++i)
            data_.put(i < words.size() ? words[i] : 0);
        return offset;
    }

    std::uint32_t stringValue(const std::string& text)
    {
        // The text itself is written later by writeObjects; the value slot holds only the id.
        const std::uint32_t id = nextObject_++;
        strings_.push_back({id, text});
        return data_.put(id);
    }

    void writeAnnotations(const std::vector<Annotation>& annotations)
    {
        for (const Annotation& a : annotations) {
            // Annotations have a name but no semantic and no element count; each adds a type
            // offset and value offset pair right after its owner's record.
            const std::uint32_t typeOffset = typeDescription(a.type, name(a.name), 0, 0);
            const std::uint32_t valueOffset = a.type.type == ValueType::String
                                                  ? stringValue(a.text)
                                                  : numericValue(a.numbers, a.type.componentCount());
            tables_.put(typeOffset);
            tables_.put(valueOffset);
        }
    }

    void writeParameter(std::uint32_t index, const Parameter& p)
    {
        const std::uint32_t typeOffset =
            typeDescription(p.type, name(p.name), optionalName(p.semantic), p.elements);
        tables_.put(typeOffset);
        tables_.put(parameterValue(index, p));
        tables_.put(p.shared ? 1u : 0u);
        tables_.put(static_cast<std::uint32_t>(p.annotations.size()));
        writeAnnotations(p.annotations);
    }

    std::uint32_t parameterValue(std::uint32_t index, const Parameter& p)
    {
        if (p.type.isNumeric())
            return numericValue(p.initial, std::size_t{p.type.componentCount()} * std::max<std::uint32_t>(p.elements, 1));
        if (p.type.type == ValueType::String)
            return stringValue(p.text);
        if (p.type.isSampler())
            return samplerStates(index, p.samplerStates);
        // A parameter that is not numeric, string or sampler gets an object id and no resource.
        return data_.put(nextObject_++);  // a texture: an object the application fills in
    }

    std::uint32_t samplerStates(std::uint32_t parameterIndex, const std::vector<StateAssignment>& states)
    {
        // Every state's type description and value are written first, so the count and the
        // four-word entries after it form one unbroken array in data_; writing them in between
        // would split the array.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> written;
        for (std::uint32_t i = 0; i < states.size(); ++i)
            written.push_back(stateData(states[i], {kNone, parameterIndex, i}));
        const std::uint32_t offset = data_.put(static_cast<std::uint32_t>(states.size()));
        for (std::uint32_t i = 0; i < states.size(); ++i) {
            data_.put(states[i].operation);
            data_.put(states[i].index);
            data_.put(written[i].first);
            data_.put(written[i].second);
        }
        return offset;
    }

    // The type description and value of one state; objects get an id and a
    // resource telling the loader what fills them.
    std::pair<std::uint32_t, std::uint32_t> stateData(const StateAssignment& s, StateOwner owner)
    {
        const std::uint32_t typeOffset = typeDescription(s.type, 0, 0, 0);
        if (const auto* word = std::get_if<std::uint32_t>(&s.value))
            return {typeOffset, data_.put(*word)};
        // Every value that is not a constant word, including no shader, takes a new object id, and
        // one resource is queued for it.
        const std::uint32_t valueOffset = data_.put(nextObject_++);
        if (const auto* texture = std::get_if<TextureReference>(&s.value)) {
            resources_.push_back({owner, kUsageParameter, zeroTerminated(texture->parameter)});
        } else if (const auto* shader = std::get_if<ShaderCompile>(&s.value)) {
            const auto code = shaders_.find(*shader);
            if (code == shaders_.end())
                throw std::logic_error("shader " + shader->entry + " was not compiled");
            resources_.push_back({owner, kUsageObject, code->second});
        } else {
            resources_.push_back({owner, kUsageObject, {}});
        }
        return {typeOffset, valueOffset};
    }

    void writeTechnique(std::uint32_t index, const Technique& t)
    {
        tables_.put(name(t.name));
        tables_.put(static_cast<std::uint32_t>(t.annotations.size()));
        tables_.put(static_cast<std::uint32_t>(t.passes.size()));
        writeAnnotations(t.annotations);
        for (std::uint32_t i = 0; i < t.passes.size(); ++i)
            writePass(index, i, t.passes[i]);
    }

    void writePass(std::uint32_t technique, std::uint32_t index, const Pass& pass)
    {
        tables_.put(name(pass.name));
        tables_.put(static_cast<std::uint32_t>(pass.annotations.size()));
        tables_.put(static_cast<std::uint32_t>(pass.states.size()));
        writeAnnotations(pass.annotations);
        // Pass records follow their technique's annotations in the tables; each state adds
        // operation, index, type offset and value offset.
        for (std::uint32_t i = 0; i < pass.states.size(); ++i) {
            const auto [typeOffset, valueOffset] = stateData(pass.states[i], {technique, index, i});
            tables_.put(pass.states[i].operation);
            tables_.put(pass.states[i].index);
            tables_.put(typeOffset);
            tables_.put(valueOffset);
        }
    }

    void writeObjects()
    {
        // Both counts come before any entries: all strings first, then all resources, each as
        // technique, pass or parameter, element, state, usage and sized bytes.
        tables_.put(static_cast<std::uint32_t>(strings_.size()));
        tables_.put(static_cast<std::uint32_t>(resources_.size()));
        for (const StringObject& s : strings_) {
            tables_.put(s.id);
            tables_.putSized(zeroTerminated(s.text));
        }
        for (const Resource& r : resources_) {
            tables_.put(r.owner.technique);
            tables_.put(r.owner.index);
            tables_.put(kNone);  // element of an array parameter: none
            tables_.put(r.owner.state);
            tables_.put(r.usage);
            tables_.putSized(r.bytes);
        }
    }

    const Effect& effect_;
    const std::map<ShaderCompile, std::vector<std::uint8_t>>& shaders_;
    WordBuffer data_;
    WordBuffer tables_;
    // Shared by strings, textures and state objects, so ids never repeat within one effect.
    std::uint32_t nextObject_ = 1;  // object 0 is never used
    std::vector<StringObject> strings_;
    std::vector<Resource> resources_;
};

} // namespace

std::vector<std::uint8_t> writeEffectBinary(const Effect& effect,
                                            const std::map<ShaderCompile, std::vector<std::uint8_t>>& shaders)
{
    return EffectWriter(effect, shaders).write();
}

} // namespace fxc
