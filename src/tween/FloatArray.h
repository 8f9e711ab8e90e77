#pragma once
// The value arrays that tweens pass around: one to four floats for every built-in kind.
// Up to four values live inline, so a playing tween copies segment values into its record
// and on to the target without touching the heap; longer arrays (a game's own target)
// spill into a heap buffer that is reused once it is big enough. Kept to 32 bytes: every
// playing tween reads three of these per frame.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace Velmora::Tween {

class FloatArray {
public:
    static constexpr std::uint32_t kInline = 4;

    FloatArray() = default;
    FloatArray(std::initializer_list<float> values) { Assign(values.begin(), values.size()); }
    explicit FloatArray(const std::vector<float>& values) { Assign(values.data(), values.size()); }
    FloatArray(const float* values, std::size_t count) { Assign(values, count); }
    FloatArray(const FloatArray& other) { Assign(other.m_data, other.m_size); }
    FloatArray& operator=(const FloatArray& other) {
        if (this != &other) Assign(other.m_data, other.m_size);
        return *this;
    }
    FloatArray(FloatArray&& other) noexcept { TakeFrom(other); }
    FloatArray& operator=(FloatArray&& other) noexcept {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    ~FloatArray() { Release(); }

    // Copies `count` values. Allocates only when the array outgrows its buffer, which the
    // built-in kinds (four values at most) never do.
    void Assign(const float* values, std::size_t count) {
        Reserve(count);
        // Value by value on purpose: the source was usually just written value by value, and
        // a library copy costs more than the copy itself for two floats.
        for (std::size_t i = 0; i < count; ++i) m_data[i] = values[i];
        m_size = static_cast<std::uint32_t>(count);
    }
    // Assign for at most four values from a source that holds four readable floats: copies
    // all four (the buffer always has room for them) and keeps `count`.
    void AssignUpTo4(const float* values4, std::size_t count) {
        std::memcpy(m_data, values4, kInline * sizeof(float));
        m_size = static_cast<std::uint32_t>(count);
    }
    // Resizes, keeping the leading values; new values are 0.
    void Resize(std::size_t count) {
        Reserve(count);
        for (std::size_t i = m_size; i < count; ++i) m_data[i] = 0.0f;
        m_size = static_cast<std::uint32_t>(count);
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    float* data() { return m_data; }
    const float* data() const { return m_data; }
    float& operator[](std::size_t i) { return m_data[i]; }
    float operator[](std::size_t i) const { return m_data[i]; }
    float* begin() { return m_data; }
    float* end() { return m_data + m_size; }
    const float* begin() const { return m_data; }
    const float* end() const { return m_data + m_size; }

    bool operator==(const FloatArray& other) const {
        if (m_size != other.m_size) return false;
        for (std::size_t i = 0; i < m_size; ++i)
            if (m_data[i] != other.m_data[i]) return false;
        return true;
    }

private:
    bool OnHeap() const { return m_capacity > kInline; }
    void Release() {
        if (OnHeap()) delete[] m_data;
        m_data = m_inline;
        m_capacity = kInline;
        m_size = 0;
    }
    void TakeFrom(FloatArray& other) {
        if (other.OnHeap()) {
            m_data = other.m_data;
            m_capacity = other.m_capacity;
            m_size = other.m_size;
            other.m_data = other.m_inline;
            other.m_capacity = kInline;
            other.m_size = 0;
        } else {
            Assign(other.m_data, other.m_size);
        }
    }
    void Reserve(std::size_t count) {
        if (count <= m_capacity) return;
        float* grown = new float[count];
        for (std::size_t i = 0; i < m_size; ++i) grown[i] = m_data[i];
        if (OnHeap()) delete[] m_data;
        m_data = grown;
        m_capacity = static_cast<std::uint32_t>(count);
    }

    float* m_data = m_inline;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = kInline;
    float m_inline[kInline] = {0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Velmora::Tween
