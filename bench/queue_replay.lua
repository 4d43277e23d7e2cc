-- The queue-replay workload of bench/queue_replay_bench.cpp written directly in Lua, the way the
-- subscriber queue was first built: a list of records per event, one queue list, and a drain that
-- scans the queue from the front and takes out what it runs. Runs under Lua 5.4 and LuaJIT.
-- Usage: lua queue_replay.lua ROOMS; prints "rooms=N ns_per_chapter=T parts_run_per_chapter=P".
local rooms_count = tonumber(arg[1] or "30")
local events_per_room = 10

local cmn = {}
local subscribers, event_queue = {}, {}

function cmn.AddSubscriber(event, func, place)
  local list = subscribers[event]
  if not list then
    list = {}
    subscribers[event] = list
  end
  list[#list + 1] = { room = place or "instant", func = func }
end

function cmn.AddSubscribersToQueue(event)
  local list = subscribers[event]
  if not list then return end
  for i = 1, #list do event_queue[#event_queue + 1] = list[i] end
end

function cmn.ExecuteQueue(place)
  local i = 1
  while i <= #event_queue do
    local rec = event_queue[i]
    if rec.room == place or rec.room == "instant" then
      table.remove(event_queue, i)
      rec.func()
    else
      i = i + 1
    end
  end
end

local rooms, events, track = {}, {}, {}
for r = 0, rooms_count - 1 do rooms[#rooms + 1] = "rm_room" .. r end
for e = 0, rooms_count * events_per_room - 1 do
  local name = "get_item" .. e
  events[#events + 1] = name
  track[name] = { done = 1, start = 1 }
end

local ran = 0
local function part() ran = ran + 1 end
local function room(e, offset)
  return rooms[(math.floor(e / events_per_room) + offset) % rooms_count + 1]
end

local function chapter()
  subscribers, event_queue = {}, {}
  for e = 0, #events - 1 do
    local ev = events[e + 1]
    cmn.AddSubscriber(ev, part, "instant")
    cmn.AddSubscriber(ev, part, room(e, 0))
    cmn.AddSubscriber(ev, part, room(e, 1))
  end
  for i = 1, #events do
    local entry = track[events[i]]
    if entry.done == 1 or entry.start == 1 then cmn.AddSubscribersToQueue(events[i]) end
  end
  for i = 1, #rooms do cmn.ExecuteQueue(rooms[i]) end
end

-- Warm up (LuaJIT compiles the hot loops), then run for at least half a second of CPU time.
for _ = 1, 5 do chapter() end
ran = 0
local iterations, start = 0, os.clock()
repeat
  chapter()
  iterations = iterations + 1
until os.clock() - start >= 0.5
local elapsed = os.clock() - start
print(string.format("rooms=%d ns_per_chapter=%.0f parts_run_per_chapter=%d", rooms_count,
  elapsed * 1e9 / iterations, ran / iterations))
