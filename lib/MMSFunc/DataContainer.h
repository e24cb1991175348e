// One block of raw data under one index, handed to the data converters that
// bring older parameter data up to date. The container does not own the data.
#ifndef MMSFUNC_DATACONTAINER_H
#define MMSFUNC_DATACONTAINER_H

namespace MMS {
class IField;
}

namespace MMSFUNC {

class IDataContainer {
public:
    virtual ~IDataContainer() {}
    // Null, 0 and null for an index the container does not hold.
    virtual const unsigned char* data(unsigned int index) const = 0;
    virtual unsigned int dataSize(unsigned int index) const = 0;
    virtual MMS::IField* field(unsigned int index) const = 0;
};

class DataContainer : public IDataContainer {
public:
    DataContainer(unsigned int index, const unsigned char* data, unsigned int size)
        : m_Index(index), m_Data(data), m_Size(size) {}

    const unsigned char* data(unsigned int index) const override { return index == m_Index ? m_Data : nullptr; }
    unsigned int dataSize(unsigned int index) const override { return index == m_Index ? m_Size : 0; }
    // The container carries raw data only.
    MMS::IField* field(unsigned int) const override { return nullptr; }

private:
    unsigned int m_Index;
    const unsigned char* m_Data;
    unsigned int m_Size;
};

}  // namespace MMSFUNC

#endif
