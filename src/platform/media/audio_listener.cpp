/*
 * Describes a component that has a type name and no fields.
 */
#include "platform/media/audio_listener.h"

#include "platform/scene/type_table.h"

namespace marchland {

void AudioListener::Describe(TypeTable<AudioListener>& type) { type.Name("AudioListener"); }

}  // namespace marchland
