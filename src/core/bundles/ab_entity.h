#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/assets/bundle.h"

namespace marchland {

/// A main bundle's name, then those of all it needs, each once.
using DependencySet = std::shared_ptr<const std::vector<std::string>>;

/// What ABManager knows of a bundle whose file load has ended: who holds it, and the assets taken from it.
class ABEntity {
public:
    /// `bundle` is none when the file did not load.
    ABEntity(std::string name, Handle<Bundle> bundle) : _abName(std::move(name)), _bundle(std::move(bundle)) {}

    const std::string& KRVTGetBundleName() const { return _abName; }
    Bundle* KRVTGetBundle() const { return _bundle.Get(); }

    /// The requests that named this bundle and have not been given back. Never below 0.
    int KRVTGetBundleRef() const { return _bundleRef; }
    void KRVTSetBundleRef(int count) { _bundleRef = count; }
    void KRVTAddBundleRef(int count) { _bundleRef += count; }
    void KRVTSubBundleRef() { _bundleRef = std::max(_bundleRef - 1, 0); }

    /// None until the bundle has been answered as a main bundle.
    const DependencySet& KRVTGetDependences() const { return _depedenceBundle; }
    void KRVTSetDependences(DependencySet set) { _depedenceBundle = std::move(set); }
    std::size_t KRVTGetDependencesCount() const { return _depedenceBundle ? _depedenceBundle->size() : 0; }

    /// The referrers: the main bundles that need this one.
    const std::unordered_set<std::string>& KRVTGetRefference() const { return _referBundle; }
    std::size_t KRVTGetRefferenceCount() const { return _referBundle.size(); }
    void KRVTAddRefference(const std::string& main) { _referBundle.insert(main); }
    bool KRVTRemoveReference(const std::string& main);

    /// Whether a request or a referrer holds the bundle.
    bool IsHeld() const { return _bundleRef > 0 || !_referBundle.empty(); }

    /// None when there is no such asset, or no bundle; that answer is kept too. An asset that cannot be read is an
    /// Error, and is tried again the next time. One that was destroyed since is loaded anew.
    Object* LoadAsset(const std::string& asset);
    /// Forgets a cached asset, or all of them for none, and unloads those that are no templates.
    void DisposeAsset(const std::optional<std::string>& asset);
    /// Unloads the bundle with everything loaded from it.
    bool Dispose();

private:
    std::string _abName;
    Handle<Bundle> _bundle;
    DependencySet _depedenceBundle;
    std::unordered_set<std::string> _referBundle;
    std::unordered_map<std::string, Handle<Object>> _loadedAssets;
    /// The lookups that found nothing.
    std::unordered_set<std::string> _missingAssets;
    int _bundleRef = 0;
};

}  // namespace marchland
