// The scene state the tool bar and the scene keys show (edit flag, last
// recalled and selected scene) as cached parameter values, and a scene's
// title, comment and protect flag read from the scene lists. Observers are
// told when any of it or the scene list changes. GUI thread only.
#ifndef ORVANEGUI_ORVANESCENEFACADE_H
#define ORVANEGUI_ORVANESCENEFACADE_H

#include <string>
#include <vector>

#include "MMSFunc/mmsf_ListItemHandle.h"
#include "ModelFramework/IModelData.h"

namespace MMSFUNC {
class ISceneList;
}

namespace ORVANE {

class OrvaneSceneFacade {
public:
    class ICallback {
    public:
        virtual ~ICallback() {}
        virtual void notifySceneRefresh() = 0;
    };

    // One cached parameter, kept current by its notifications.
    class Cache : public ModelFramework::IModelDataObserver {
    public:
        Cache(OrvaneSceneFacade& facade, ModelFramework::IModelDataCollection& collection, const char* address);
        ~Cache() override;
        void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;
        const KVariant& value() const { return m_Value; }

    private:
        OrvaneSceneFacade& m_Facade;
        ModelFramework::IModelData* m_Data = nullptr;
        KVariant m_Value;
    };

    // The scene lists of the two banks ("A" category 0, "B" category 1).
    class ISceneLists {
    public:
        virtual ~ISceneLists() {}
        // An invalid handle when the bank has no such scene.
        virtual MMSFUNC::ListItemHandle find(unsigned int category, const char* number) const = 0;
        virtual kerr_t getInfoPrm(unsigned int category, const MMSFUNC::ListItemHandle& handle, const char* address,
                                  KVariant& value) const = 0;
    };
    // Over the device's two scene banks (not owned; null: no bank).
    class SceneListBanks : public ISceneLists {
    public:
        SceneListBanks(MMSFUNC::ISceneList* a, MMSFUNC::ISceneList* b) : m_Banks{a, b} {}
        MMSFUNC::ListItemHandle find(unsigned int category, const char* number) const override;
        kerr_t getInfoPrm(unsigned int category, const MMSFUNC::ListItemHandle& handle, const char* address,
                          KVariant& value) const override;

    private:
        MMSFUNC::ISceneList* m_Banks[2];
    };

    static OrvaneSceneFacade* getInstance();
    ~OrvaneSceneFacade();

    // Returns the previous lists; null: device control's scene banks.
    static ISceneLists* setSceneLists(ISceneLists* lists);

    kerr_t initialize(ModelFramework::IModelDataCollection& collection);
    kerr_t finalize();
    kerr_t notify();
    kerr_t onRefresh();
    // 0x80000000 when registered already.
    kerr_t registCallback(ICallback& callback);
    kerr_t unregistCallback(ICallback& callback);

    std::string lastSceneNumber() const;
    std::string selectedSceneNumber() const;
    bool editFlag() const;
    kerr_t sceneTitle(const std::string& scene, std::string& title) const;
    kerr_t sceneComment(const std::string& scene, std::string& comment) const;
    bool isLock(const std::string& scene) const;
    bool isValid(const std::string& scene) const;
    // Outputs cleared first and set only when all three reads succeed.
    kerr_t getSceneParams(const std::string& scene, std::string& title, std::string& comment, bool& lock) const;

private:
    enum { CACHE_EDIT_FLAG, CACHE_LAST_SCENE, CACHE_SELECTED_SCENE, CACHE_COUNT };
    OrvaneSceneFacade() = default;
    // The bank's category of the scene text, or -1 for a wrong bank letter.
    static int categoryOf(const std::string& scene);
    kerr_t readInfo(const std::string& scene, const char* address, KVariant& value) const;
    static std::string text(const Cache* cache);

    std::vector<ICallback*> m_Callbacks;
    ModelFramework::IModelDataCollection* m_Collection = nullptr;
    Cache* m_Caches[CACHE_COUNT] = {};
};

}  // namespace ORVANE

#endif
