/*
 * Corrects dream jobs in the loaded profiles by checking each job's gender against the child's,
 * using DataManager for the profiles and AudioDataManager for the jobs.
 */
#include "audio/InizializationAudioDataHelper.h"

#include "audio/AudioDataManager.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "records/Enums.h"

namespace bk {

void InizializationAudioDataHelper::describe(Inspector& in) {
    in.op("InitializeJobIndexes", &InizializationAudioDataHelper::InitializeJobIndexes);
}

void InizializationAudioDataHelper::start() {
    dataManager = scene().findOn<DataManager>("ScriptsManager");
    audioDataManager = scene().findOn<AudioDataManager>("ScriptsManager");
    InitializeJobIndexes();
}

void InizializationAudioDataHelper::InitializeJobIndexes() {
    if (!dataManager || !audioDataManager) return;
    // Iterates by reference so the change reaches the stored profile.
    for (Profile& profile : dataManager->profiles) {
        const Job* job = audioDataManager->GetJobNameObject(profile.jobIndex);
        if (!job) continue;  // an unknown id stays as it is
        // Any job not marked male is replaced for a boy, and likewise for a girl below; profiles
        // with another gender value stay untouched.
        if (profile.genderType == int(GenderEnum::Male) && job->gender != int(GenderEnum::Male)) {
            profile.jobIndex = kMaleFallbackJobId;
        } else if (profile.genderType == int(GenderEnum::Female) && job->gender != int(GenderEnum::Female)) {
            profile.jobIndex = kFemaleFallbackJobId;
        }
    }
}

}  // namespace bk
