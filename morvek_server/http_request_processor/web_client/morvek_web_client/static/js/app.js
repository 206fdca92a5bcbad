// The page: log in, list the rooms and the people, show and send the messages and files of one
// room, and follow the server's events, fetching again what a closed channel may have missed.
// Plain texts are shown as text; HTML messages as formatted text, through the allow-list of
// MorvekMarkup; names of users and files always as text.
'use strict';

(function () {
  var PAGE_SIZE = 50;
  // A tab hidden this long may have slept with its channel open but deaf.
  var LONG_HIDDEN_MS = 60000;
  // Within this distance of the end the list counts as at the newest message.
  var BOTTOM_SLACK_PX = 8;
  var OLDER_THRESHOLD_PX = 40;
  // Set while a session cookie may exist, so that a fresh page asks nothing it must be refused.
  var SESSION_HINT_KEY = 'morvek.sessionHint';

  var state = {
    ownUserId: 0,
    rooms: {},          // roomId -> room object of the API
    users: {},          // userId -> user object
    // Private rooms made from the people list, for the one case a name does not tell.
    privateRoomIdByUserId: {},
    selectedRoomId: 0,
    room: null          // the selected room's messages, see newRoomView
  };
  var hiddenSince = 0;
  var events = new MorvekEvents.EventChannel({
    onEvent: onEvent,
    onState: function (isOpen) {
      var element = byId('connection-state');
      element.textContent = isOpen ? 'online' : 'offline';
      element.className = isOpen ? 'online' : 'offline';
      if (isOpen) {
        catchUp();
      }
    },
    onRefused: function () { checkSession(); }
  });

  function byId(id) { return document.getElementById(id); }

  function element(tag, className, text) {
    var result = document.createElement(tag);
    if (className) {
      result.className = className;
    }
    if (text !== undefined) {
      result.textContent = text;
    }
    return result;
  }

  function rememberSession(mayExist) {
    try {
      if (mayExist) {
        localStorage.setItem(SESSION_HINT_KEY, '1');
      } else {
        localStorage.removeItem(SESSION_HINT_KEY);
      }
    } catch (e) {
      // Storage switched off: the page asks the server every time.
    }
  }

  function mayHaveSession() {
    try {
      return localStorage.getItem(SESSION_HINT_KEY) !== null;
    } catch (e) {
      return true;
    }
  }

  function showLogin(errorText) {
    events.stop();
    rememberSession(false);
    state.selectedRoomId = 0;
    state.room = null;
    byId('chat-page').hidden = true;
    byId('login-page').hidden = false;
    byId('login-error').textContent = errorText || '';
    byId('user-name').focus();
  }

  function showRoomList(isOpen) {
    byId('chat-page').classList.toggle('rooms-open', isOpen);
    byId('rooms-button').setAttribute('aria-expanded', String(isOpen));
  }

  function showChat(ownUserId) {
    rememberSession(true);
    state.ownUserId = ownUserId;
    showRoomList(false);
    byId('login-page').hidden = true;
    byId('chat-page').hidden = false;
    catchUp();
    // Its open fetches all again: what came between the fetch and the open is in that answer.
    events.start();
  }

  // A live session (its cookie survives a reload) goes straight to the rooms.
  function checkSession() {
    if (!mayHaveSession()) {
      showLogin();
      return;
    }
    MorvekApi.status().then(function (answer) { showChat(answer.userId); },
                            function () { showLogin(); });
  }

  function onLoginSubmit(submit) {
    submit.preventDefault();
    byId('login-error').textContent = '';
    MorvekApi.login(byId('user-name').value, byId('password').value).then(function (answer) {
      byId('password').value = '';
      showChat(answer.userId);
    }, function (error) {
      byId('login-error').textContent = error.message;
    });
  }

  // What a closed channel or a sleeping tab may have missed: the rooms with their unread
  // counts, and the open room's newest messages.
  function catchUp() {
    loadUsers();
    loadRooms();
    if (state.room) {
      refreshMessages(state.room);
    }
  }

  function loadUsers() {
    MorvekApi.users().then(function (answer) {
      state.users = {};
      (answer.users || []).forEach(function (user) { state.users[user.userId] = user; });
      var own = state.users[state.ownUserId];
      byId('own-name').textContent = own ? own.displayName : '';
      renderPeople();
      renderMessages();
    }, handleFailure);
  }

  function loadRooms() {
    return MorvekApi.rooms().then(function (answer) {
      state.rooms = {};
      (answer.rooms || []).forEach(noteRoom);
      renderRooms();
      if (!state.rooms[state.selectedRoomId]) {
        var ids = sortedRoomIds();
        selectRoom(ids.length ? ids[0] : 0);
      }
    }, handleFailure);
  }

  // The room being read has nothing unread: what arrives in it is marked read as it comes, and
  // a count the server sent before that read is not shown.
  function noteRoom(room) {
    if (room.roomId === state.selectedRoomId) {
      room.unreadMessageCount = 0;
    }
    state.rooms[room.roomId] = room;
  }

  function lastActivity(room) {
    return room.lastMessage ? room.lastMessage.createdUtc : room.createdUtc;
  }

  function sortedRoomIds() {
    return Object.keys(state.rooms).map(Number).sort(function (a, b) {
      var byPin = Number(state.rooms[b].isPinned) - Number(state.rooms[a].isPinned);
      return byPin || lastActivity(state.rooms[b]) - lastActivity(state.rooms[a]) || a - b;
    });
  }

  function renderRooms() {
    var list = byId('rooms');
    list.textContent = '';
    var ids = sortedRoomIds();
    ids.forEach(function (roomId) {
      var room = state.rooms[roomId];
      var item = element('li', 'room' + (roomId === state.selectedRoomId ? ' selected' : ''));
      item.dataset.roomId = String(roomId);
      item.appendChild(element('span', 'name', room.displayName));
      item.appendChild(element('span', 'unread',
                               room.unreadMessageCount ? String(room.unreadMessageCount) : ''));
      item.addEventListener('click', function () {
        showRoomList(false);
        selectRoom(roomId);
      });
      list.appendChild(item);
    });
    byId('no-rooms').hidden = ids.length > 0;
  }

  function renderPeople() {
    var list = byId('people');
    list.textContent = '';
    Object.keys(state.users).map(Number).filter(function (userId) {
      return userId !== state.ownUserId;
    }).sort(function (a, b) {
      return state.users[a].displayName.localeCompare(state.users[b].displayName) || a - b;
    }).forEach(function (userId) {
      var item = element('li', 'person', state.users[userId].displayName);
      item.dataset.userId = String(userId);
      item.title = state.users[userId].userName;
      item.addEventListener('click', function () {
        showRoomList(false);
        openPrivateRoom(userId);
      });
      list.appendChild(item);
    });
  }

  // The room JSON names no members: a private room is known by the partner's display name when
  // only one person has it, or by having been made here.
  function findPrivateRoom(userId) {
    var known = state.privateRoomIdByUserId[userId];
    if (known && state.rooms[known]) {
      return known;
    }
    var name = state.users[userId].displayName;
    var namesakes = Object.keys(state.users).filter(function (id) {
      return state.users[id].displayName === name;
    });
    if (namesakes.length !== 1) {
      return 0;
    }
    var rooms = Object.keys(state.rooms).map(Number).filter(function (roomId) {
      var room = state.rooms[roomId];
      return room.roomType === 'Private' && room.displayName === name;
    });
    return rooms.length === 1 ? rooms[0] : 0;
  }

  function openPrivateRoom(userId) {
    byId('people-error').textContent = '';
    var roomId = findPrivateRoom(userId);
    if (roomId) {
      selectRoom(roomId);
      return;
    }
    MorvekApi.createPrivateRoom(userId).then(function (answer) {
      state.privateRoomIdByUserId[userId] = answer.roomId;
      return loadRooms().then(function () {
        // The room's own event may have opened it already.
        if (state.rooms[answer.roomId] && state.selectedRoomId !== answer.roomId) {
          selectRoom(answer.roomId);
        }
      });
    }, function (error) {
      byId('people-error').textContent = 'Cannot open a room with ' +
                                         state.users[userId].displayName + ': ' + error.message;
      handleFailure(error);
    });
  }

  // The messages of the selected room as far back as they were loaded. Ids deleted since the
  // view opened stay out, whatever an answer sent before the deletion still holds.
  function newRoomView(roomId) {
    return {
      roomId: roomId,
      messages: {},        // messageId -> message object
      deletedIds: {},
      arrivedIds: null,    // while a refresh runs: the ids that events brought meanwhile
      refreshes: 0,        // the newest refresh wins
      hasOlder: false,
      loadingOlder: false,
      atBottom: true,
      lastReadMessageId: 0, // the newest message marked read
      canDeleteOwn: false,
      confirmingDeleteId: 0
    };
  }

  function selectRoom(roomId) {
    state.selectedRoomId = roomId;
    var room = state.rooms[roomId];
    state.room = room ? newRoomView(roomId) : null;
    if (room) {
      room.unreadMessageCount = 0;
    }
    renderRooms();
    renderMessages();
    byId('room-title').textContent = room ? room.displayName : '';
    byId('composer').hidden = !room;
    setSendStatus('');
    if (!room) {
      return;
    }
    var view = state.room;
    refreshMessages(view);
    MorvekApi.roomPermissions(roomId).then(function (answer) {
      var own = state.users[state.ownUserId];
      view.canDeleteOwn = Boolean(answer.roomPermissions.permissions
                                    .canEditOrDeleteOwnMessagesInMainThread ||
                                  room.isModerator || (own && own.isAdmin));
      if (state.room === view) {
        renderMessages();
      }
    }, handleFailure);
  }

  function sortedMessageIds(view) {
    return Object.keys(view.messages).map(Number).sort(function (a, b) { return a - b; });
  }

  // Keeps the newer of two forms of one message; an answer may be older than an event.
  function storeMessage(view, message) {
    if (message.roomId !== view.roomId || message.parentMessageId !== 0 ||
        view.deletedIds[message.messageId]) {
      return;
    }
    var known = view.messages[message.messageId];
    if (!known || message.lastModifiedUtc >= known.lastModifiedUtc) {
      view.messages[message.messageId] = message;
    }
  }

  // The newest page, and further back until it reaches what the view held: whatever it held
  // in that span that the server no longer lists was deleted meanwhile. When the newest page
  // does not reach back to what the view held, the view starts again from that page.
  function refreshMessages(view) {
    var refresh = ++view.refreshes;
    var held = sortedMessageIds(view);
    view.arrivedIds = {};
    function page(beforeId) {
      return MorvekApi.messages(view.roomId, PAGE_SIZE, beforeId).then(function (answer) {
        if (state.room !== view || view.refreshes !== refresh) {
          return;
        }
        var ids = (answer.messages || []).map(function (message) { return message.messageId; });
        var oldest = ids.length ? Math.min.apply(null, ids) : -Infinity;
        var listed = {};
        ids.forEach(function (id) { listed[id] = true; });
        if (!beforeId && held.length && held[held.length - 1] < oldest) {
          view.messages = {};
          held = [];
        }
        held.forEach(function (id) {
          if (id >= oldest && (!beforeId || id < beforeId) && !listed[id] &&
              !view.arrivedIds[id]) {
            delete view.messages[id];
          }
        });
        (answer.messages || []).forEach(function (message) { storeMessage(view, message); });
        if (!beforeId) {
          view.hasOlder = ids.length > 0;
        }
        if (ids.length && held.length && held[0] < oldest) {
          return page(oldest);
        }
        view.arrivedIds = null;
        renderMessages();
        markRoomRead(view);
      });
    }
    page(0).catch(handleFailure);
  }

  function loadOlderMessages(view) {
    var ids = sortedMessageIds(view);
    if (!view.hasOlder || view.loadingOlder || !ids.length) {
      return;
    }
    view.loadingOlder = true;
    MorvekApi.messages(view.roomId, PAGE_SIZE, ids[0]).then(function (answer) {
      view.loadingOlder = false;
      if (state.room !== view) {
        return;
      }
      var older = (answer.messages || []).filter(function (message) {
        return message.messageId < ids[0];
      });
      view.hasOlder = older.length > 0;
      var list = byId('messages');
      var fromBottom = list.scrollHeight - list.scrollTop;
      older.forEach(function (message) { storeMessage(view, message); });
      renderMessages();
      // What was in view stays where it was.
      list.scrollTop = list.scrollHeight - fromBottom;
    }, function (error) {
      view.loadingOlder = false;
      handleFailure(error);
    });
  }

  // Marks the newest message of the room being read, which the server takes as reading the
  // room up to it.
  function markRoomRead(view) {
    var ids = sortedMessageIds(view);
    var newest = ids.length ? ids[ids.length - 1] : 0;
    if (newest > view.lastReadMessageId) {
      view.lastReadMessageId = newest;
      MorvekApi.markRead(newest).then(function () {}, handleFailure);
    }
  }

  function twoDigits(number) { return (number < 10 ? '0' : '') + number; }

  // Local time; the date too when it is not today.
  function shortTime(date) {
    var time = date.toLocaleTimeString([], { hour: 'numeric', minute: '2-digit' });
    var now = new Date();
    if (date.toDateString() === now.toDateString()) {
      return time;
    }
    var day = { day: 'numeric', month: 'short' };
    if (date.getFullYear() !== now.getFullYear()) {
      day.year = 'numeric';
    }
    return date.toLocaleDateString([], day) + ', ' + time;
  }

  function timeElement(utcMillis, className) {
    var date = new Date(utcMillis);
    var result = element('time', className, shortTime(date));
    result.dateTime = date.getFullYear() + '-' + twoDigits(date.getMonth() + 1) + '-' +
                      twoDigits(date.getDate()) + 'T' + twoDigits(date.getHours()) + ':' +
                      twoDigits(date.getMinutes());
    result.title = date.toLocaleString([], { dateStyle: 'full', timeStyle: 'medium' });
    return result;
  }

  function fileSizeText(bytes) {
    var units = ['B', 'KB', 'MB', 'GB', 'TB'];
    var unit = 0;
    var size = bytes;
    while (size >= 1024 && unit < units.length - 1) {
      size /= 1024;
      ++unit;
    }
    return (unit === 0 ? String(size) : size.toFixed(1)) + ' ' + units[unit];
  }

  function userName(userId) {
    var user = state.users[userId];
    return user ? user.displayName : 'user ' + userId;
  }

  function attachmentElement(attachment) {
    var item = element('div', 'attachment');
    // A download, never a navigation: the chat stays, and a file's own markup never runs as a
    // page of this origin.
    var link = element('a', 'file-name', attachment.fileName);
    link.href = MorvekApi.attachmentUrl(attachment);
    link.download = attachment.fileName;
    item.appendChild(link);
    item.appendChild(element('span', 'file-size', fileSizeText(attachment.fileSize)));
    return item;
  }

  function deleteControls(view, message) {
    var controls = element('span', 'delete');
    if (view.confirmingDeleteId !== message.messageId) {
      var ask = element('button', 'delete-button', 'Delete');
      ask.type = 'button';
      ask.addEventListener('click', function () {
        view.confirmingDeleteId = message.messageId;
        renderMessages();
      });
      controls.appendChild(ask);
      return controls;
    }
    var yes = element('button', 'confirm-delete-button', 'Delete for everyone');
    yes.type = 'button';
    yes.addEventListener('click', function () {
      view.confirmingDeleteId = 0;
      MorvekApi.deleteMessage(message.messageId).then(function () {}, function (error) {
        setSendStatus('The message was not deleted: ' + error.message, true);
        handleFailure(error);
      });
      renderMessages();
    });
    var cancel = element('button', 'cancel-delete-button', 'Keep');
    cancel.type = 'button';
    cancel.addEventListener('click', function () {
      view.confirmingDeleteId = 0;
      renderMessages();
    });
    controls.appendChild(yes);
    controls.appendChild(cancel);
    return controls;
  }

  function messageElement(view, message) {
    var isOwn = message.userId === state.ownUserId;
    var item = element('li', 'message' + (isOwn ? ' own' : ''));
    item.dataset.messageId = String(message.messageId);
    var header = element('div', 'meta');
    header.appendChild(element('span', 'author', userName(message.userId)));
    header.appendChild(timeElement(message.createdUtc, 'time'));
    if (message.lastEditedUtc > 0) {
      var edited = timeElement(message.lastEditedUtc, 'edited');
      edited.textContent = 'edited';
      header.appendChild(edited);
    }
    if (isOwn && view.canDeleteOwn) {
      header.appendChild(deleteControls(view, message));
    }
    item.appendChild(header);
    if (message.markupType === 'TextHtml') {
      var text = element('div', 'text html');
      text.appendChild(MorvekMarkup.render(message.text));
      item.appendChild(text);
    } else if (message.text !== '') {
      item.appendChild(element('div', 'text', message.text));
    }
    if (message.commentCount) {
      item.appendChild(element('div', 'comments', message.commentCount + ' comments'));
    }
    (message.attachments || []).forEach(function (attachment) {
      item.appendChild(attachmentElement(attachment));
    });
    return item;
  }

  function isScrolledToEnd(list) {
    return list.scrollHeight - list.scrollTop - list.clientHeight <= BOTTOM_SLACK_PX;
  }

  function renderMessages() {
    var list = byId('messages');
    var view = state.room;
    var scrollTop = list.scrollTop;
    // A scroll whose event has not come yet counts too.
    var follow = view && view.atBottom && isScrolledToEnd(list);
    list.textContent = '';
    if (!view) {
      return;
    }
    sortedMessageIds(view).forEach(function (messageId) {
      list.appendChild(messageElement(view, view.messages[messageId]));
    });
    if (follow) {
      list.scrollTop = list.scrollHeight;
    } else {
      list.scrollTop = scrollTop;
    }
    // A list too short to scroll cannot be scrolled up to load more.
    if (list.scrollHeight <= list.clientHeight) {
      loadOlderMessages(view);
    }
  }

  function onMessagesScroll() {
    var view = state.room;
    if (!view) {
      return;
    }
    var list = byId('messages');
    view.atBottom = isScrolledToEnd(list);
    if (list.scrollTop <= OLDER_THRESHOLD_PX) {
      loadOlderMessages(view);
    }
  }

  // A list that was at the newest message stays there when the window or the composer
  // changes its height.
  function followNewest() {
    var view = state.room;
    if (view && view.atBottom) {
      var list = byId('messages');
      list.scrollTop = list.scrollHeight;
    }
  }

  function setSendStatus(text, isError) {
    var status = byId('send-status');
    status.textContent = text;
    status.className = isError ? 'error' : '';
  }

  function pendingFiles() { return byId('file-input').files; }

  function showPendingFiles() {
    var files = pendingFiles();
    if (!files.length) {
      setSendStatus('');
      return;
    }
    var total = 0;
    var names = Array.prototype.map.call(files, function (file) {
      total += file.size;
      return file.name;
    });
    setSendStatus('To send: ' + names.join(', ') + ' (' + fileSizeText(total) + ')');
  }

  function fitComposer() {
    var input = byId('message-text');
    input.style.height = 'auto';
    input.style.height = Math.min(input.scrollHeight + 2, 160) + 'px';
  }

  function setComposerText(text) {
    byId('message-text').value = text;
    fitComposer();
  }

  // The composer empties at once, so that what one types next is a new message; a text that
  // did not go out comes back unless something new was typed meanwhile.
  function giveBack(text) {
    if (byId('message-text').value === '') {
      setComposerText(text);
    }
  }

  var isSendingFiles = false;

  function onComposerSubmit(submit) {
    submit.preventDefault();
    var view = state.room;
    var text = byId('message-text').value;
    var files = pendingFiles();
    if (!view || isSendingFiles || (!files.length && text.trim() === '')) {
      return;
    }
    setComposerText('');
    // What one sends shows where one looks.
    view.atBottom = true;
    byId('messages').scrollTop = byId('messages').scrollHeight;
    if (!files.length) {
      MorvekApi.postMessage(view.roomId, text).then(function () {}, function (error) {
        giveBack(text);
        setSendStatus('The message was not sent: ' + error.message, true);
        handleFailure(error);
      });
      return;
    }
    var fileList = Array.prototype.slice.call(files);
    var input = byId('file-input');
    isSendingFiles = true;
    input.disabled = true;
    byId('send-button').disabled = true;
    setSendStatus('Sending ' + fileList.length + (fileList.length === 1 ? ' file' : ' files') +
                  '… 0%');
    function done() {
      isSendingFiles = false;
      input.disabled = false;
      byId('send-button').disabled = false;
    }
    MorvekApi.shareFiles(view.roomId, text.trim() === '' ? '' : text, fileList,
                         function (sent, total) {
      setSendStatus('Sending… ' + Math.floor(sent * 100 / total) + '%');
    }).then(function () {
      done();
      input.value = '';
      setSendStatus('');
    }, function (error) {
      done();
      giveBack(text);
      setSendStatus('The files were not sent: ' + error.message, true);
      handleFailure(error);
    });
  }

  function onComposerKey(key) {
    if (key.key === 'Enter' && !key.shiftKey && !key.isComposing) {
      key.preventDefault();
      byId('composer').requestSubmit();
    }
  }

  function onEvent(type, data) {
    var view = state.room;
    switch (type) {
      case 'TextMessagesCreated':
      case 'TextMessagesUpdated':
        if (view) {
          (data.messages || []).forEach(function (message) {
            storeMessage(view, message);
            if (view.arrivedIds) {
              view.arrivedIds[message.messageId] = true;
            }
          });
          renderMessages();
          markRoomRead(view);
        }
        break;
      case 'TextMessageDeleted':
        if (view && data.roomId === view.roomId) {
          view.deletedIds[data.messageId] = true;
          delete view.messages[data.messageId];
          renderMessages();
        }
        break;
      case 'RoomCreated':
      case 'RoomUpdated':
        if (type === 'RoomCreated') {
          loadUsers();  // new room-mates
        }
        if (data.room) {
          noteRoom(data.room);
          renderRooms();
          if (!state.selectedRoomId) {
            selectRoom(data.room.roomId);
          }
        }
        break;
      case 'RoomDeleted':
        delete state.rooms[data.roomId];
        renderRooms();
        if (data.roomId === state.selectedRoomId) {
          var ids = sortedRoomIds();
          selectRoom(ids.length ? ids[0] : 0);
        }
        break;
    }
  }

  // A refused credential means the session is gone.
  function handleFailure(error) {
    if (error && (error.status === 401 || error.status === 400) &&
        /Bearer|cookie/.test(error.message)) {
      showLogin();
    }
  }

  function onLogout() {
    // The channel goes first, so that the server's closing it is not taken for an outage.
    events.stop();
    MorvekApi.logout().then(function () { showLogin(); }, function () { showLogin(); });
  }

  function onVisibilityChange() {
    if (document.hidden) {
      hiddenSince = Date.now();
      return;
    }
    var wasLongHidden = hiddenSince !== 0 && Date.now() - hiddenSince >= LONG_HIDDEN_MS;
    hiddenSince = 0;
    if (byId('chat-page').hidden) {
      return;
    }
    if (events.isOpen()) {
      if (wasLongHidden) {
        catchUp();
      }
    } else {
      events.reconnectNow();
    }
  }

  document.addEventListener('DOMContentLoaded', function () {
    byId('login-form').addEventListener('submit', onLoginSubmit);
    byId('composer').addEventListener('submit', onComposerSubmit);
    byId('message-text').addEventListener('keydown', onComposerKey);
    byId('message-text').addEventListener('input', fitComposer);
    byId('file-input').addEventListener('change', showPendingFiles);
    byId('messages').addEventListener('scroll', onMessagesScroll);
    new ResizeObserver(followNewest).observe(byId('messages'));
    byId('logout-button').addEventListener('click', onLogout);
    byId('rooms-button').addEventListener('click', function () {
      showRoomList(!byId('chat-page').classList.contains('rooms-open'));
    });
    document.addEventListener('visibilitychange', onVisibilityChange);
    checkSession();
  });
})();
