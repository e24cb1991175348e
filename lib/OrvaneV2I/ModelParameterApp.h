// The health histories and statistics kept in files of "./velmor/v2i" so
// that they survive a restart. Each file exists under two alternate names
// (the digit 0 or 1 before the extension), written in turn: the file written
// last before a power loss is never the one being overwritten. At start the
// newer of the two is read and the next save goes to the other one.
//
// History files are text lines ended by "\n": a header of column names,
// then one line per list row with every cell followed by ",", then an empty
// line unless all 256 rows were written.
#ifndef ORVANEV2I_MODELPARAMETERAPP_H
#define ORVANEV2I_MODELPARAMETERAPP_H

#include <stdint.h>

#include <string>

#include "OrvaneV2I/ModelFileAccess.h"
#include "OrvaneV2I/ModelHistoryDataList.h"
#include "V2IServer/module/V2iAbstractParameterApp.h"
#include "V2IServer/module/V2iParameterInfo.h"

namespace V2I {

class ModelParameterApp : public V2iAbstractParameterApp {
public:
    enum ESaveState : uint32_t { SAVE_STARTED = 0, SAVE_SAVED = 1, SAVE_IDLE = 2 };
    enum : kerr_t { E_FAIL = (kerr_t)0x80000000 };

    static const std::string SensorHistoryFilePath;
    static const std::string FaultStatusHistoryFilePath;
    static const std::string StatisticsExportDataPath;

    ModelParameterApp() = default;
    ~ModelParameterApp() override {}

    // Sets the list and imports both history files into it.
    kerr_t setModelHistoryDataList(ModelHistoryDataList* list);
    kerr_t setPowerOnCount(uint16_t count) {
        m_powerOnCount = count;
        return 0;
    }
    kerr_t getLatestHistoryUUID(unsigned& fault, unsigned& sensor) const;
    // The statistics file the next export writes (the one not imported).
    void setStatisticsFileIndex(unsigned index) { m_statisticsFileIndex = index; }

    int32_t onStartSavingSensorHistory() override;
    int32_t onSaveSensorHistoryHeaderInfo(unsigned id, unsigned index1, unsigned index2) override;
    int32_t onSaveSensorHistory(unsigned uuid, unsigned column, const KVariant& value) override;
    int32_t onFinishSavingSensorHistory() override;
    int32_t onStartSavingFaultStatusHistory() override;
    int32_t onSaveFaultStatusHistory(unsigned uuid, unsigned type, unsigned count, unsigned severity,
                                     unsigned status, AdditionalInfo& info) override;
    int32_t onFinishSavingFaultStatusHistory() override;
    int32_t onExportStatisticsData(const uint8_t* data, unsigned size) override;
    int32_t onStartExportStatisticsData() override { return 0; }
    int32_t onExportStatisticsData(const char* name, unsigned kind, unsigned rows, unsigned columns,
                                   const V2iParameterDataBlock* block) override;
    int32_t onFinishExportStatisticsData() override { return 0; }

    // Parsing of the history files.
    static kerr_t readUuidAndDateTime(unsigned* uuid, DateTime* time, ModelFileStream& stream);
    // 0 at the delimiter, 2 at a line end, 1 at the end of the file (outside
    // quotes; the field is terminated in place), 0x80000000 when none came
    // within size bytes.
    static kerr_t readUntilDelimiter(char* buffer, unsigned size, ModelFileStream& stream, char delimiter);
    static kerr_t importSensorHistory(ModelHistoryDataList* list, ModelFileStream& stream);
    static kerr_t importFaultStatusHistory(ModelHistoryDataList* list, ModelFileStream& stream);

    unsigned sensorFileIndex() const { return m_sensorFileIndex; }
    unsigned faultFileIndex() const { return m_faultFileIndex; }
    unsigned statisticsFileIndex() const { return m_statisticsFileIndex; }
    const std::string& sensorHeader() const { return m_sensorHeader; }

    static unsigned m_maxSensorHistoryUuid;
    static unsigned m_maxFaultHistoryUuid;

private:
    // The time stamp of a value saved now.
    DateTime now() const;
    // Picks the newer of the two files of name (file 0 on a tie or when
    // neither can be read) and reads it with the importer; index is left on
    // the other file.
    void importHistory(const std::string& name, unsigned& index, ModelFileStream& stream,
                       kerr_t (*importer)(ModelHistoryDataList*, ModelFileStream&));
    void writeSensorFile(ModelFileStream& stream);
    void writeFaultFile(ModelFileStream& stream);

    uint16_t m_powerOnCount = 0;
    ModelHistoryDataList* m_list = nullptr;
    std::string m_sensorHeader;
    ModelFileStream m_sensorStream;
    ModelFileStream m_faultStream;
    unsigned m_sensorFileIndex = 0;
    unsigned m_faultFileIndex = 0;
    uint32_t m_sensorSaveState = SAVE_IDLE;
    uint32_t m_faultSaveState = SAVE_IDLE;
    ModelFileStream m_statisticsStream;
    unsigned m_statisticsFileIndex = 0;
};

// Loads the newer statistics file into the store: 0 or an error. index,
// when given, is set to the file the next export should write (the other
// one), and left alone when nothing was imported.
kerr_t importStatisticsData(unsigned* index = nullptr);
kerr_t getLatestStatisticsFilePath(std::string& path, unsigned* chosen = nullptr);
kerr_t getStatisticsData(unsigned char* buffer, unsigned size, unsigned& read, const std::string& path);
// Row 125 from the restored latest up-time (row 123); the power-on count
// (row 121) one up.
kerr_t initializeStatisticsData();

}  // namespace V2I

#endif
