// The panel model's own string: an owned, terminated byte string from the C
// allocator that allocates nothing when empty and compares byte-wise, so
// maps keyed by it are ordered byte-wise. A failed allocation leaves the
// string as it was (or cut to its old capacity), never throws.
#ifndef UI_HUISYSTEM_SYSTEM_HUISTRING_H
#define UI_HUISYSTEM_SYSTEM_HUISTRING_H

#include <string>

namespace HUISYSTEM {

class HUIString {
public:
    HUIString() {}
    HUIString(const char* text);  // NOLINT: texts convert as std::string does
    HUIString(const std::string& text);
    HUIString(const HUIString& other);
    ~HUIString();

    HUIString& operator=(const HUIString& other);
    HUIString& operator=(const char* text);
    HUIString& operator=(const std::string& text);
    HUIString& operator+=(const HUIString& other);
    HUIString operator+(const HUIString& other) const;

    const char* c_str() const { return m_Data ? m_Data : ""; }
    unsigned long size() const { return m_Length; }
    unsigned long capacity() const { return m_Capacity; }
    bool isEmpty() const { return m_Length == 0; }
    // 0xFFFFFFFF when absent.
    unsigned int indexOf(char c) const;
    void clear();
    // Past the length: the terminator.
    char operator[](unsigned long i) const { return i < m_Length ? m_Data[i] : '\0'; }
    // False only when the buffer had to grow and could not.
    bool copyToBuffer(const char* text, unsigned long length);

    int compare(const HUIString& other) const;
    bool operator==(const HUIString& o) const { return compare(o) == 0; }
    bool operator!=(const HUIString& o) const { return compare(o) != 0; }
    bool operator<(const HUIString& o) const { return compare(o) < 0; }
    bool operator>(const HUIString& o) const { return compare(o) > 0; }
    bool operator<=(const HUIString& o) const { return compare(o) <= 0; }
    bool operator>=(const HUIString& o) const { return compare(o) >= 0; }

private:
    char* m_Data = nullptr;
    unsigned long m_Capacity = 0;
    unsigned long m_Length = 0;
};

HUIString operator+(const HUIString& a, const char* b);
HUIString operator+(const char* a, const HUIString& b);

}  // namespace HUISYSTEM

#endif
