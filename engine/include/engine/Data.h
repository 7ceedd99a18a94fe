// Data: an owned byte buffer (file contents, decoded or inflated bytes). A value type:
// copy it, move it, or take its bytes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Data {
public:
    Data() = default;
    explicit Data(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
    Data(const unsigned char* bytes, std::size_t size) : bytes_(bytes, bytes + size) {}

    const unsigned char* getBytes() const { return bytes_.data(); }
    unsigned char* getBytes() { return bytes_.data(); }
    std::size_t getSize() const { return bytes_.size(); }
    // True when it holds no bytes (a failed read or an empty file).
    bool isNull() const { return bytes_.empty(); }

    void copy(const unsigned char* bytes, std::size_t size) { bytes_.assign(bytes, bytes + size); }
    void clear() { bytes_.clear(); }
    std::vector<unsigned char>& buffer() { return bytes_; }
    const std::vector<unsigned char>& buffer() const { return bytes_; }
    std::vector<unsigned char> takeBuffer() { return std::move(bytes_); }
    std::string toString() const { return std::string(bytes_.begin(), bytes_.end()); }

    bool operator==(const Data& other) const { return bytes_ == other.bytes_; }
    bool operator!=(const Data& other) const { return bytes_ != other.bytes_; }

private:
    std::vector<unsigned char> bytes_;
};

} // namespace engine
