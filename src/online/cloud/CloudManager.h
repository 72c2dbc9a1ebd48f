#pragma once
// The cloud-save manager: uploads and downloads the player's saves. The application makes it in
// its load stage and deletes it at the end. Main thread only.
//
// So far it keeps no cloud account: nothing is sent or fetched.

class CloudManager {
public:
    CloudManager() = default;
    virtual ~CloudManager() = default;
    CloudManager(const CloudManager&) = delete;
    CloudManager& operator=(const CloudManager&) = delete;
};
