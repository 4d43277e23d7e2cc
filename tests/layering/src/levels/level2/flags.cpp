// Breaks the rule once: a call by a literal name outside the typed calls; a call through a name
// the code holds is left to the reader.
bool done(Context& ctx, const char* event) {
  return ctx.rt.call("cmn", "IsEventDone", {event}).truthy();
}
void own(Context& ctx, const char* room) {
  ctx.rt.call(room, "get_rope");
}
