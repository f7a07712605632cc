#pragma once

#include <cstddef>

// The loader object that SCI_CREATELOADER returns. Its interface header is not installed with the
// library, and a look-alike class of our own would be a second, unrelated definition: every call
// through it would name a type the object does not have, which is undefined (UBSan reports a vptr
// mismatch). So nothing is declared: the object's three virtual functions are called through its
// own function table, as the platform's C++ ABI lays it out (slot i holds the i-th virtual function
// of the interface, and each takes the object as its first argument). Slots: Release, AddData,
// ConvertToDocument.
class ScintillaLoader {
public:
    explicit ScintillaLoader(void *object) : m_object(object) {}

    int release() const { return slot<int (*)(void *)>(0)(m_object); }
    int addData(const char *data, std::ptrdiff_t length) const
    {
        return slot<int (*)(void *, const char *, std::ptrdiff_t)>(1)(m_object, data, length);
    }
    void *convertToDocument() const { return slot<void *(*)(void *)>(2)(m_object); }
    // Any amount, in pieces the interface takes; false once the document refuses (out of memory).
    bool addAll(const char *data, std::ptrdiff_t length) const
    {
        while (length > 0) {
            const std::ptrdiff_t piece = length < (std::ptrdiff_t(1) << 30) ? length : std::ptrdiff_t(1) << 30;
            if (addData(data, piece) != 0) // SC_STATUS_OK
                return false;
            data += piece;
            length -= piece;
        }
        return true;
    }

private:
    template <typename Function>
    Function slot(int index) const
    {
        void *const *table = *static_cast<void *const *const *>(m_object);
        return reinterpret_cast<Function>(table[index]);
    }

    void *m_object;
};
