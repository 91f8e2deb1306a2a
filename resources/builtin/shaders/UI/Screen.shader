@name UI/Screen
@queue 3000

@pass
@blend premultiplied
@cull off
@depth-write off
@depth-test off
@vertex
#include "ui_vertex.glsl"
@fragment
#include "ui_fragment.glsl"
